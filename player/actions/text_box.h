// Text boxes: an action's line of text over the frame, with its speaker's picture.
#pragma once

#include <string>
#include <vector>

// Draws a box at (x, y) of size w x h in the game area with the speaker's picture
// (0: the hero; `small` non-zero: the small picture) and the wrapped text, shows it
// and waits for a key or button.
void showTextBox(int x, int y, int w, int h, const std::string& text, int speaker, int small);

// Splits text into words (at blanks, new lines, tabs, carriage returns) and fills lines
// greedily to less than `width` pixels of gameFont; a word wider than that stands on a
// line of its own. Without a font all words stay on one line. Bytes that are not
// well-formed UTF-8 become U+FFFD.
std::vector<std::string> wrapText(const std::string& text, int width);
