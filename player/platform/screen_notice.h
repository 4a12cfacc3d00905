// A short notice in the desktop window (such as the name of a screenshot just
// saved): drawn over the enlarged picture after the frame is composed, so it
// is never part of the frame itself, a screenshot or a recording's check.
#pragma once

#include <string>

#include <SDL.h>

// How long a notice stays, in milliseconds of the game clock.
inline constexpr Uint32 kScreenNoticeMs = 3000;

// Shows `text` from now for kScreenNoticeMs, replacing any notice shown, and
// shows the window's picture again at once so it is seen while the game waits.
void showScreenNotice(const std::string& text);

// Tells whether a notice is to be seen now; an expired one is dropped.
bool screenNoticeShown();

// The notice's text ("" when none is shown).
std::string screenNoticeText();

// Drops the notice at once.
void clearScreenNotice();

// Draws the notice, when one is shown, onto `screen` at the picture's top left
// corner (`x`, `y`) enlarged by `scale`: the game font's white text on a dark grey box.
void drawScreenNotice(SDL_Surface* screen, int scale, int x, int y);
