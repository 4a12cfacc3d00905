// The one record of the running player. Each area keeps its fields in a record
// of its own, declared in its own folder and reached there through its accessor
// (platformState(), inputState(), configState(), viewState(), worldState(),
// objectState(), audioState(), actionState()); SessionState joins them, and the
// game reaches every field by its own name through `session`. Assigning a fresh
// SessionState resets the whole running state in one place.
#pragma once

#include <optional>
#include <string>

#include "action_state.h"
#include "audio_state.h"
#include "config_state.h"
#include "input_state.h"
#include "label_band.h"
#include "object_def.h"
#include "platform_state.h"
#include "selector_builder.h"
#include "startup.h"
#include "view_state.h"
#include "world_state.h"
#include "zone_layer.h"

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

// The description band and the still cells of the drawn frame.
struct ScreenState {
    SurfacePtr labelSurface;               // the rendered description, or none
    std::string lastLabel;                 // the description last shown
    ZoneLayer zoneLayer;                   // the still cells, drawn once (zone_layer.h)
    BandCache band;                        // the description band's solid colour (label_band.h)
};

// The start-up's work that goes on beside the first frames.
struct StartState {
    PendingBuilder selectorBuilder;    // the selector builder left running (selector_builder.h)
    AudioOpening audioOpening;         // the audio opened beside the logo (startup.h)
    bool startedFromSelector = false;  // started from the selector: leaving goes back to it (exit.h)
};

// Everything the player knows while it runs.
struct SessionState : PlatformState, ConfigState, AudioState, TeleportState, ScreenState, StartState, InputState,
                      ViewState, WorldState, ObjectState, ActionState {};

// The running player's state.
extern SessionState session;
