// The one command line that Windows hands a new program: the arguments quoted
// so that the program's C runtime (CommandLineToArgvW's rules) splits them
// back into the same list. A pure function, compiled on every system.
#pragma once

#include <string>
#include <vector>

// Quotes one argument: as it is when it has no blank, tab, line break or
// double quote and is not empty; else in double quotes, each quote and the
// backslashes before a quote (or before the closing quote) escaped.
std::string quotedWindowsArgument(const std::string& arg);

// The arguments `args` quoted and joined by single blanks.
std::string windowsCommandLine(const std::vector<std::string>& args);
