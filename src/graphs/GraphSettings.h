#pragma once
// The defaults of the graph records and the moments they are restored: at the
// first run of a session, at every graph or polar begin, and at the begin of the
// axis blocks.

namespace tavrix {

struct Session;

// Restores every axis record but the work axis, and the graph title settings.
// Text heights follow the PixelsPerCm in force.
void ResetAxisDefaults(Session& s);

// ResetAxisDefaults once per session (the program's start).
void EnsureAxisDefaults(Session& s);

// The resets of "begin graph" (polar = false) and "begin polarplot" (polar = true):
// axis defaults, graph size and scales, data display settings, the reader's
// state, every data set and the whole data table; the graph origin becomes the
// current point.
void BeginGraphSettings(Session& s, bool polar);

// The defaults of data set n (0..99), and the identity mapping. ErrOn keeps its value.
void ResetDataSet(Session& s, int n);

} // namespace tavrix
