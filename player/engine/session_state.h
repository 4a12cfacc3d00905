// The one record of the running player. Each area keeps its fields in a record
// of its own; SessionState joins them so every field is reached by its own name.
#pragma once

#include <optional>
#include <string>

#include "audio_state.h"
#include "config_state.h"

// The teleport fade machine driven by the frame loop.
struct TeleportState {
    int teleportState = -1;   // -1 none, 1 fading out, -2 fading in
    int fadeOutCounter = 0;
    int fadeInCounter = 0;
    std::string teleportZone;
    int teleportX = 0, teleportY = 0;
    int teleportDir = 0;
    std::optional<std::string> afterTeleportAction;
};

// Camera and animation of the drawn frame.
struct ScreenState {
    int animationCounter = 0;  // 0..29, advanced once per presented frame
};

// Everything the player knows while it runs.
struct SessionState : ConfigState, AudioState, TeleportState, ScreenState {};

// The running player's state.
extern SessionState session;
