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

// Tells whether the file at `path` decodes as a sound effect (needs a ready mixer).
bool soundDecodes(const std::string& path);

// Tells whether the file at `path` opens as music (needs a ready mixer).
bool musicDecodes(const std::string& path);

// Tells whether the file at `path` opens as a TrueType font at `size` points.
bool fontOpens(const std::string& path, int size);
