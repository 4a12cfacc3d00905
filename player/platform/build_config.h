// What differs between the desktop build and the handheld build, decided at compile time.
#pragma once

#ifdef QUON_HANDHELD_BUILD
inline constexpr bool kHandheld = true;
#else
inline constexpr bool kHandheld = false;
#endif

// Audio chunk size in sample frames when "-abuffer" gives none.
inline constexpr int kDefaultAudioChunk = kHandheld ? 256 : 1024;
// Joystick indexes opened at start-up: 0 to 4 on the handheld, 0 on the desktop.
inline constexpr int kJoystickCount = kHandheld ? 5 : 1;
// The player's own file name, as the selector's actions start it.
inline constexpr const char* kPlayerFileName = kHandheld ? "quon-player.gpe" : "quon-player";
// Caption of the window and of its icon.
inline constexpr const char* kWindowCaption = "Quon-Player";
