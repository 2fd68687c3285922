#pragma once
// The lines of a graph or polar block: the graph sub-commands (slot 1 of kind 40,
// or 50 in a polar block) and the data-set lines (slot 1 a data-set reference
// dNN). The block's "end" is the block statements' own.

#include "core/Session.h"

namespace tavrix {

// data "file" | fullsize | hscale h | vscale v | textwidth f | nobox | size w h
// | title "text" [color c] [hei h] [offset o] [font "name"] [dist d]
// | xaxis .. z2axis (raxis .. a2axis) parameters
// | showdataat x y | fromrow n | torow n | steprowby n | fromcol n | tocol n
// | stepcolby n | colwidth w | centrecircle r [c1 c2] | fill | setkey | bar
void GraphStatement(Session& s);

// dNN [line] [marker [name]] [linestyle n] [linewidth w] [linecolor c] [border on|off]
//     [size s] [fillcolor c] [smooth n] [err ...] [xaxis|x2axis|..|a2axis] [use axis]
//     [xiscol n]
void DataSetStatement(Session& s);

// In a graph or polar block, a line whose first item is the variable d0 .. d9
// followed by a data-set word ("d1 line") was meant for a data set: the message
// that data sets have two digits stops the run, and the result is true.
// (Outside the blocks an assignment is that alone: AssignmentIsAlone,
// statements/Dispatcher.h.)
bool ShortDataSetReferenceInBlock(Session& s);

// The axis record a graph or polar sub-command 12..17 names.
int AxisOfSubCommand(bool polar, int subCommand);

} // namespace tavrix
