// The screen of a game that cannot start: plain text on a plain background,
// drawn with the player's own font so that it shows whatever the game's files hold.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

// Background, heading and text colours of the screen.
inline constexpr SDL_Color kErrorScreenBackground{24, 32, 72, 0};
inline constexpr SDL_Color kErrorScreenHeading{255, 208, 64, 0};
inline constexpr SDL_Color kErrorScreenText{255, 255, 255, 0};

// Splits `text` into lines no wider than `width` as `measure` tells widths: at
// blanks where it can, inside a word too long for a line otherwise. An empty
// text gives one empty line.
std::vector<std::string> wrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);

// Draws `lines` (the first one as a heading) on gameSurface, each wrapped to
// the screen's width: the player's font "fonts/dejavusans.ttf", else the
// game's font, else the built-in 8 x 8 character set.
void drawErrorScreen(const std::vector<std::string>& lines);

// Draws `lines`, presents them and waits for a key or button; the window's keys
// (fullscreen, screenshot) do not end the wait, and closing the window ends the player.
void showErrorScreen(const std::vector<std::string>& lines);
