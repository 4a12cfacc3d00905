// The calls the actions make into the layers beside and above them: a
// cutscene (the screens), a teleport and the band under text boxes (the
// game's frame loop). The game
// installs them at start-up, before anything runs (installGameHooks in the
// game's layer_hooks.h); until then each does nothing. Ending the player and
// writing the saved game go through the game's own hooks (game_hooks.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

// The actions' calls into the layers beside and above them.
struct ActionHooks {
    // Shows a cutscene picture with its transition for its duration (cutscene.h).
    std::function<void(const std::optional<std::string>& image, const std::optional<std::string>& transition,
                       const std::optional<std::string>& duration, const std::optional<std::string>& allowSkip)>
        playCutscene;
    // Asks the frame loop for a teleport to (x, y) of `zone`, facing `dir`, then `afterAction` (teleport.h).
    std::function<void(const std::string& zone, int x, int y, int dir, const std::optional<std::string>& afterAction)>
        requestTeleport;
    // Takes the description band off gameSurface when it shows the game's
    // frame with it (band_rows.h), before text boxes are drawn over it: no
    // text under a box's text. A cutscene's picture is left as it is.
    std::function<void()> takeBandOffUnderText;
};

// The calls in use.
ActionHooks& actionHooks();

// The defaults: each call does nothing (text boxes stand on gameSurface as it is).
ActionHooks defaultActionHooks();
