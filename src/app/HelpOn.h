#pragma once
// tavrix --help-on WORD: prints the help entries of a statement, set keyword,
// graph or axis word, function or message code from the help documents compiled
// into the program. Exit status 0 when an entry was found, 1 when none explains
// the word, 2 when the arguments are wrong.

#include <string>
#include <vector>

namespace tavrix {

// `args` are the arguments after the program name, the first being --help-on.
int PrintHelpOn(const std::vector<std::string>& args);

} // namespace tavrix
