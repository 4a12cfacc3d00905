// The options the player knows: the text of "--help" and "--version", and the
// arguments of a command line that name no known option.
#pragma once

#include <string>
#include <vector>

// One option the player knows.
struct KnownOption {
    const char* name;   // as typed, e.g. "-game"
    const char* value;  // the value's name in the help text, or nullptr when it takes none
    const char* help;   // one line of help
};

// Every option, in the order "--help" lists them.
const std::vector<KnownOption>& knownOptions();

// The text "--help" prints: a usage line and one line per option.
std::string helpText(const std::string& program);

// The text "--version" prints: the program name and its version.
std::string versionText(const std::string& program);

// Tells whether the kept arguments ask for the help text ("--help", "-help", "-h").
bool helpRequested();

// Tells whether the kept arguments ask for the version ("--version", "-version").
bool versionRequested();

// The kept arguments (after the program name) that are neither a known option
// nor the value of one, in command-line order.
std::vector<std::string> unknownArguments();
