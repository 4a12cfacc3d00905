// Decoding the sounds, music and fonts a game names, with the libraries the
// player plays them with, without a sound device and without writing anything.
#pragma once

#include <string>

// While it lives, a mixer to decode sounds with: the one already open, or one
// opened on SDL's silent "dummy" audio driver and closed again at the end.
class CheckMixer {
public:
    // Opens the mixer when none is open.
    CheckMixer();
    // Closes what the constructor opened.
    ~CheckMixer();
    CheckMixer(const CheckMixer&) = delete;
    CheckMixer& operator=(const CheckMixer&) = delete;

    // Tells whether sounds can be decoded.
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
    bool openedMixer_ = false;
    bool startedAudio_ = false;
};

// Why the file at `path` is no sound effect the player plays, "" when it is one:
// its content and its decoded size are judged as the player judges them (for
// the open mixer's format, or the worst one without a mixer), then, with
// `decode` (a ready mixer), it is decoded.
std::string soundProblem(const std::string& path, bool decode);

// Why the file at `path` is no music the player plays, "" when it is music: judged,
// then, with `decode`, opened as the player opens it.
std::string musicProblem(const std::string& path, bool decode);

// Tells whether the file at `path` opens as a TrueType font at `size` points.
bool fontOpens(const std::string& path, int size);
