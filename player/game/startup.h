// Start-up: from a bare process to a player ready to load a game.
#pragma once

#include <string>
#include <vector>

// The audio's opening: where it stands, the chunk size of "-abuffer", and
// whether the mixer opened (with SDL's reason when not).
struct AudioOpening {
    enum class Stage { Closed, Opening, Open };
    Stage stage = Stage::Closed;
    int chunk = 0;
    bool opened = false;
    std::string error;
};

// Reads the controls file (desktop) and "game.ini", opens joysticks, font and
// screen (and on the handheld the audio) and fills the session's configuration;
// ends the process with status 1 when the screen (or the handheld's audio) can't be opened.
void initPlayer();

// Begins opening the audio on the thread that then decodes `sounds` ahead
// (the desktop; where the audio is open already, only the decoding begins).
void openAudioBeside(const std::vector<std::string>& sounds);

// Waits for the audio's opening begun beside the logo, or opens it now; then
// writes the audio's debug lines and loads the default use sound. Nothing once
// the audio is open.
void finishOpeningAudio();

// Opens the game font "fonts/<fontFile>" at fontSize with fontStyle; none when it can't.
void openGameFont();

// Releases everything start-up opened (surfaces, font, sounds, joysticks, mixer, SDL).
void shutdownPlayer();
