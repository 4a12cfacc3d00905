// Small catalogues that expand to a great deal of text: one entity "big" of
// 64 KiB used many times, and one enormous word.
#pragma once

#include <string>

// The size of the entity "big".
inline constexpr std::size_t kBigEntityBytes = 64 * 1024;

// A document type for `root` declaring "big" as 64 KiB of 'x'. Nested, "big"
// is 16 references to a 4 KiB entity (about 4 KB of file); written out, it is
// the 64 KiB itself, which the XML library lets a file use more often.
inline std::string bigEntityDoctype(const std::string& root, bool nested = true) {
    if (!nested) return "<!DOCTYPE " + root + " [<!ENTITY big \"" + std::string(kBigEntityBytes, 'x') + "\">]>\n";
    std::string big;
    for (int i = 0; i < 16; ++i) big += "&k;";
    return "<!DOCTYPE " + root + " [<!ENTITY k \"" + std::string(kBigEntityBytes / 16, 'x') + "\"><!ENTITY big \"" +
           big + "\">]>\n";
}

// `uses` references to "big" side by side: one word.
inline std::string bigEntityWord(int uses) {
    std::string word;
    for (int i = 0; i < uses; ++i) word += "&big;";
    return word;
}

// An actions.xml whose action 1 shows `text` in the <p> on line 5, after `doctype` (one line).
inline std::string actionsShowing(const std::string& doctype, const std::string& text) {
    return doctype + "<actions>\n<action id=\"1\">\n<usetext>\n<p>" + text + "</p>\n</usetext>\n</action>\n</actions>\n";
}

// An objects.xml whose object 1 uses action list `list` on line 4, after `doctype` (one line).
inline std::string objectsUsing(const std::string& doctype, const std::string& list) {
    return doctype + "<objects>\n<object id=\"1\">\n<use action=\"" + list + "\"/>\n</object>\n</objects>\n";
}

// One word of 5 MiB: more than SDL_ttf can copy onto the stack.
inline std::string enormousWord() {
    return std::string(5u << 20, 'w');
}
