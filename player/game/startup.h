// Start-up: from a bare process to a player ready to load a game.
#pragma once

// Audio sample rate, format and channels the mixer is opened with.
inline constexpr int kAudioRate = 22050;
inline constexpr int kAudioChannels = 2;

// Reads the controls file (desktop) and "game.ini", opens audio, joysticks, font
// and screen and fills the session's configuration; ends the process with status
// 1 when audio or the screen can't be opened.
void initPlayer();

// Opens the game font "fonts/<fontFile>" at fontSize with fontStyle; none when it can't.
void openGameFont();

// Releases everything start-up opened (surfaces, font, sounds, joysticks, mixer, SDL).
void shutdownPlayer();
