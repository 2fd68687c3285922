#pragma once
// The table of data values a graph writes on the picture after its data sets
// ("showdataat x y" with "fromrow", "torow", "steprowby", "fromcol", "tocol",
// "stepcolby", "colwidth").

namespace tavrix {

struct Session;

// Writes rows FromRow.. by StepRowBy up to ToRow of the columns FromCol.. by
// StepColBy up to ToCol, each row 0.4 cm below the one before, from (ShowDataX,
// ShowDataY); numbers in the layout of num$. Settings that reach outside the
// table, or steps not above 0, stop the run with G46 before anything is written.
bool ShowDataTable(Session& s);

} // namespace tavrix
