// Placeholders for the action engine: the game runs, but objects, triggers and
// delayed actions do nothing until performing actions is built.
#include "action_catalogue.h"
#include "action_runner.h"

void loadActionCatalogue() {}

void performActionList(const std::string&, int, int, const std::optional<std::string>&) {}

void useObject(int) {}

void runDelayedActions() {}
