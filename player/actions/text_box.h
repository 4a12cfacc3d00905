// Text boxes: an action's line of text over the frame, with its speaker's picture.
#pragma once

#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "portrait_place.h"

// Draws a box at (x, y) of size w x h in the game area with the speaker's picture
// (0: the hero; `small` non-zero: the small picture; a speaker with a portrait
// shows it at its own size, the text beside it) and the wrapped text, shows it
// and waits for a key or button.
void showTextBox(int x, int y, int w, int h, const std::string& text, int speaker, int small);

// One line of a laid-out text box: its text, the top of the line below the top
// of the first one, and the size the font gives it (0 x 0 without a font).
struct BoxLine {
    std::string text;
    long long top = 0;
    int width = 0;
    int height = 0;
};

// A text box as the player places it, in game-area pixels: the box after the fit
// rule, whether the small picture is used, the speaker's portrait when it has
// one, where the text starts, and its lines.
struct TextBoxLayout {
    long long x = 0, y = 0, w = 0, h = 0;
    bool small = false;
    bool hasPortrait = false;
    PortraitPlace portrait;  // relative to the box's corner; set when hasPortrait
    long long textLeft = 0, textTop = 0;
    std::vector<BoxLine> lines;

    // The right end of the widest line.
    long long textRight() const;
    // The bottom of the last line (textTop without lines).
    long long textBottom() const;
};

// Lays out a box at (x, y) of size w x h holding `text`, in a game area of
// areaWidth x areaHeight, as showTextBox draws it: a box past the area's right
// or lower edge becomes the whole area with the small picture; the text, wrapped
// in `font` to the box's width less 20, starts below the picture, each line lower
// by the height of the one before it. With a `portrait` (the speaker's portrait
// size) the text starts beside it and is wrapped to the width left of the box.
// Without a font the lines have no size.
TextBoxLayout layoutTextBox(TTF_Font* font, int areaWidth, int areaHeight, int x, int y, int w, int h,
                            const std::string& text, int small, const PortraitSize* portrait = nullptr);

// Splits text into words (at blanks, new lines, tabs, carriage returns) and fills lines
// greedily to less than `width` pixels of `font`; a word wider than that stands on a
// line of its own, and a word longer than kMaxFontTextBytes (font_text.h) is first
// cut into pieces of that length. Without a font all words stay on one line. Bytes
// that are not well-formed UTF-8 become U+FFFD.
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int width);

// Wraps `text` as above in the game's font (gameFont).
std::vector<std::string> wrapText(const std::string& text, int width);
