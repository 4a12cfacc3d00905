// The calls a zone's load makes into the layers above the world: the zone's
// sounds and music (the audio) and the camera (the game). The game installs
// them at start-up, before anything runs (installGameHooks in the game's
// layer_hooks.h); until then each does nothing, so the world loads alone.
#pragma once

#include <functional>
#include <string>

// The calls a zone's load makes, in the order it makes them.
struct WorldHooks {
    // Stops and forgets the sounds of the zone being left.
    std::function<void()> freeZoneSounds;
    // Starts the music and ambient sound named in the open zone settings file.
    std::function<void()> startZoneMusic;
    // Registers the ambient sound `name` of the object in (column, row) at `volume`.
    std::function<void(const std::string& name, int column, int row, int volume)> addAmbientSound;
    // Starts every registered ambient sound of the zone, placed around the hero.
    std::function<void()> startAmbientObjects;
    // Places the camera for the hero's cell and the zone's size.
    std::function<void()> placeCamera;
};

// The calls in use.
WorldHooks& worldHooks();

// The defaults: each call does nothing.
WorldHooks defaultWorldHooks();
