#pragma once
// What a graph works out at its end before anything is drawn, so that a fault
// stops the run with nothing of the graph on the picture: the computed columns,
// the rows each set's "where" keeps, the series of a table row ("row"), the bins
// of histograms and the samples of function curves (in this order).

namespace tavrix {

struct Session;

// False after a message (RunError).
bool PrepareSeries(Session& s);

// Set n's worked points from row d.Row of the table: one per column that holds a
// value there, but the set's x column; x the column number, or with "xfromrow m"
// the value of row m in that column. G97 when the row is not in the table.
bool RowSeries(Session& s, int n);

} // namespace tavrix
