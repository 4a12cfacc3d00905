// Placeholders for the modal screens: each returns at once, as if the user had
// gone on (the title screen continues a saved game), until the screens are built.
#include "cutscene.h"
#include "screens.h"

void showLogoScreen() {}

void showTitleScreen() {}

void showExitDialog() {}

void showInventory() {}

void playCutscene(const std::optional<std::string>&, const std::optional<std::string>&,
                  const std::optional<std::string>&, const std::optional<std::string>&) {}
