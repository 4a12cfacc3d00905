// The one record of the running player. Each area keeps its fields in a record
// of its own; SessionState joins them so every field is reached by its own name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "action_runner.h"
#include "audio_state.h"
#include "config_state.h"
#include "label_band.h"
#include "platform_state.h"
#include "object_def.h"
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

// Camera, animation and description band of the drawn frame.
struct ScreenState {
    int scrollX = 0, scrollY = 0;          // zone drawing offset, 0 or negative
    int heroScreenX = 0, heroScreenY = 0;  // hero cell's corner in zone coordinates
    int zoneOffsetX = 0, zoneOffsetY = 0;  // centring of a zone smaller than the area
    SurfacePtr labelSurface;               // the rendered description, or none
    std::string lastLabel;                 // the description last shown
    int labelScroll = 0;
    int labelScrollStep = -1;
    ZoneLayer zoneLayer;                   // the still cells, drawn once (zone_layer.h)
    BandCache band;                        // the description band's solid colour (label_band.h)
};

// The input flags set by events and read by the hero logic, dialogs and screens.
struct InputState {
    int inputUp = 0, inputDown = 0, inputLeft = 0, inputRight = 0;
    int inputUse = 0;
    int inputInventory = 0;
    int inputMenu = 0;
    Uint8 previousHat = 0;  // last hat position seen, for release detection
    // The keys and buttons held down, each with the inputs its press set, so its
    // release clears those (an input stays while another of its keys is held).
    std::map<int, std::vector<Control>> heldSources;
    // The reload key was pressed with "-debug": the frame loop reads the game's
    // files again at its next safe point (see reload.h).
    bool reloadRequested = false;
};

// Everything the player knows while it runs.
struct SessionState : PlatformState, ConfigState, AudioState, TeleportState, ScreenState, InputState, WorldState,
                      ObjectState, ActionState {};

// The running player's state.
extern SessionState session;
