#pragma once
// Safe mode for the batch runner (--safe, --sandbox DIR): a listing from a
// stranger reads only the files of its own folder (or DIR), by relative names,
// and no clipboard (RunState::safe, core/InputFile); the run stops after
// SafeModeSeconds unless a time limit is given, and the program's data may grow
// by at most SafeModeMemoryBytes beyond what it holds when safe mode starts.

#include <string>

namespace tavrix {

struct Session;

// Puts the session into safe mode; `sandbox` (empty: the listing's folder) is
// the folder the listing may read from. False with `error` set when the sandbox
// is no folder.
bool StartSafeMode(Session& s, const std::string& sandbox, std::string& error);

// Lets the program's data grow by at most `bytes` beyond what it holds now; a
// larger allocation then fails (std::bad_alloc) instead of taking the machine.
// A lower limit already in force stays.
void LimitMemory(unsigned long long bytes);

} // namespace tavrix
