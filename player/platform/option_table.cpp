/*
 * Keeps one table of options that serves both the help text and the check for unknown arguments.
 * Requests for help or the version are looked up through findOption, while unknownArguments walks
 * the kept arguments itself, because it must step over the values that options take. All of these
 * read the arguments held in platformState(), so copyArguments has to run before them.
 */
#include "option_table.h"

#include <cstring>

#include "options.h"
#include "platform_state.h"
#include "text.h"
#include "version.h"

namespace {

// The words that ask for the help text or the version.
const char* const kHelpWords[] = {"--help", "-help", "-h"};
// The short spellings stand only in these two lists, not in the option table. Both the request
// tests and unknownArguments read the lists, so a spelling added here is recognised by both.
const char* const kVersionWords[] = {"--version", "-version"};

// The known option named `word`, or nullptr.
const KnownOption* findKnown(const std::string& word) {
    // The comparison is of the whole word and its case, so an abbreviated option is not found.
    for (const KnownOption& option : knownOptions()) {
        if (word == option.name) return &option;
    }
    return nullptr;
}

// Tells whether any kept argument is one of `words`.
template <size_t N>
bool anyArgument(const char* const (&words)[N]) {
    // findOption gives an index from 1 up, or 0 when the word is absent, so its result serves
    // directly as a truth value.
    for (const char* word : words) {
        if (findOption(word)) return true;
    }
    return false;
}

}  // namespace

const std::vector<KnownOption>& knownOptions() {
    // Built at the first call and kept until exit, so the pointers findKnown returns into it stay
    // valid. The second field does more than fill the help text: when it is not null,
    // unknownArguments takes the next argument as the option's value.
    static const std::vector<KnownOption> table = {
        {"-game", "DIR", "play the game in folder DIR beside the player (default: the selector)"},
        {"-nocontinue", nullptr, "start a new game without the title screen"},
        {"-debug", nullptr, "print the debug log on standard output; F5 reads the game's files again"},
        {"-scale", "N", "enlarge the picture N times, 1 to 8 (default: the most that fits the desktop)"},
        {"-fullscreen", nullptr, "start in fullscreen (F11 or Alt+Return switches)"},
        {"-width", "N", "width of the game area in pixels"},
        {"-height", "N", "height of the game area in pixels"},
        {"-pwidth", "N", "width of the picture in pixels"},
        {"-pheight", "N", "height of the picture in pixels"},
        {"-abuffer", "N", "audio chunk size in sample frames, a power of two from 64 to 8192"},
        {"-check", "DIR", "check the game in folder DIR and list its mistakes, without playing"},
        {"-record", "FILE", "record the sitting (events, clock, chance, frames, saves) into FILE"},
        {"-replay", "FILE", "play the sitting recorded in FILE again and check that it goes the same way"},
        {"-fast", nullptr, "with -replay: as fast as the machine allows"},
        {"-screenshots", "DIR", "with -replay: save every checked frame as DIR/frame-NNNNNN.png"},
        {"--help", nullptr, "print this help and exit (also -help, -h)"},
        {"--version", nullptr, "print the version and exit (also -version)"},
    };
    return table;
}

std::string helpText(const std::string& program) {
    std::string text = formatText("usage: %s [option]...\nPlays a tile-based adventure game; without -game, the selector of the installed games.\n\n",
                                  program.c_str());
    for (const KnownOption& option : knownOptions()) {
        std::string left = option.name;
        if (option.value) left += std::string(" ") + option.value;
        // The left column is padded to 16 characters, which "-screenshots DIR" fills exactly. A
        // longer entry would not be cut, but would push its own help out of line.
        text += formatText("  %-16s %s\n", left.c_str(), option.help);
    }
    return text;
}

std::string versionText(const std::string& program) {
    return formatText("%s %s\n", program.c_str(), kVersion);
}

bool helpRequested() { return anyArgument(kHelpWords); }

bool versionRequested() { return anyArgument(kVersionWords); }

std::vector<std::string> unknownArguments() {
    const PlatformState& state = platformState();
    std::vector<std::string> unknown;
    // Index 0 is the program name, so the scan starts at 1.
    for (int i = 1; i < state.argCount; ++i) {
        const std::string& word = state.argList[i];
        const KnownOption* option = findKnown(word);
        bool helpWord = false;
        for (const char* w : kHelpWords) helpWord = helpWord || word == w;
        for (const char* w : kVersionWords) helpWord = helpWord || word == w;
        if (!option && !helpWord) {
            unknown.push_back(word);
        } else if (option && option->value) {
            // With the arguments "-scale 3 extra", "-scale" is known and takes a value, so 3 is
            // stepped over and only "extra" is returned. When the option comes last, the step goes
            // past argCount and just ends the loop.
            ++i;  // the option's value
        }
    }
    return unknown;
}
