// Text-box word wrapping with the player's font: the first byte gives the width
// (4 x byte - 20 pixels, so -20 to 1000), the rest is the text. Every word must
// stay, in order, with bytes that are not UTF-8 replaced (a word longer than
// kMaxFontTextBytes in pieces of that length); a line of several words must fit;
// and no line could have taken the first word of the next one.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "font_text.h"
#include "fuzz_support.h"
#include "session_state.h"
#include "text.h"
#include "text_box.h"

namespace {

// The point size of the text boxes' font in the demo game.
constexpr int kFontSize = 12;

// Widest line wrapText fills, whatever the width asked for, and its longest line in bytes.
constexpr int kWidestLine = 16000;
constexpr size_t kLongestLine = 16384;

// The words of `text`: runs of blanks, new lines, tabs and carriage returns separate them.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The words, each longer than kMaxFontTextBytes in its pieces.
std::vector<std::string> piecesOf(const std::vector<std::string>& words) {
    std::vector<std::string> pieces;
    for (const std::string& word : words) {
        for (const std::string& piece : fontTextPieces(word)) pieces.push_back(piece);
    }
    return pieces;
}

// The words joined by single blanks.
std::string joinWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// Tells whether the font measures `line` narrower than `width` pixels.
bool fits(const std::string& line, int width) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(session.gameFont.get(), line.c_str(), &w, &h) == 0 && w < width;
}

// Checks one wrapped line and appends its words to `words`.
void checkLine(const std::string& line, int width, std::vector<std::string>& words) {
    const std::vector<std::string> own = wordsOf(line);
    fuzzCheck(!own.empty() && line == joinWords(own), "a line is words joined by single blanks");
    fuzzCheck(validUtf8(line) == line, "a line is well-formed UTF-8");
    if (own.size() > 1) fuzzCheck(fits(line, width), "a line of several words fits");
    words.insert(words.end(), own.begin(), own.end());
}

// Checks that no line could have taken the first word of the line after it.
void checkGreedy(const std::vector<std::string>& lines, int width) {
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string joined = lines[i] + " " + wordsOf(lines[i + 1]).front();
        fuzzCheck(joined.size() > kLongestLine || !fits(joined, width), "a line takes every word that fits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzCheck(TTF_Init() == 0, "SDL_ttf starts");
    session.gameFont.reset(TTF_OpenFont(QUON_FUZZ_FONT, kFontSize));
    fuzzCheck(session.gameFont != nullptr, "the font " QUON_FUZZ_FONT " opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int width = 4 * data[0] - 20;
    const std::string text = fuzzInputText(data + 1, size - 1);
    const std::vector<std::string> lines = wrapText(text, width);
    const int filled = std::min(width, kWidestLine);
    std::vector<std::string> wrappedWords;
    for (const std::string& line : lines) checkLine(line, filled, wrappedWords);
    fuzzCheck(wrappedWords == piecesOf(wordsOf(validUtf8(text))), "every word stays, in order");
    checkGreedy(lines, filled);
    return 0;
}
