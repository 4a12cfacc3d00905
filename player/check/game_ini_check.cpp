#include "game_ini_check.h"

#include "ini_check.h"
#include "options.h"

namespace {

// The keys the player reads from "game.ini".
const std::vector<IniKey>& gameKeys() {
    static const std::vector<IniKey> keys = {
        {"general", "game_name", false, 0, 0, "the folder's name"},
        {"general", "game_author", false, 0, 0, "\"unknown\""},
        {"general", "initial_zone", false, 0, 0, "\"zone1\""},
        {"general", "initial_action", false, 0, 0, "none"},
        {"general", "font", false, 0, 0, "\"dejavusans.ttf\""},
        {"general", "font_size", true, 1, 512, "12"},
        {"general", "font_style", false, 0, 0, "\"normal\""},
        {"general", "font_color", false, 0, 0, "\"0xffffff\""},
        {"general", "font_background", false, 0, 0, "\"0x00000080\""},
        {"general", "exit_message", false, 0, 0, "\"Exit current game?\""},
        {"general", "exit_yes", false, 0, 0, "\"Yes\""},
        {"general", "exit_no", false, 0, 0, "\"No\""},
        {"general", "inventory_name", false, 0, 0, "\"Inventory\""},
        {"video", "area_width", true, 1, kMaxPixels, "320"},
        {"video", "area_height", true, 1, kMaxPixels, "240"},
        {"video", "screen_width", true, 1, kMaxPixels, "320"},
        {"video", "screen_height", true, 1, kMaxPixels, "240"},
        {"sound", "default_use_sound", false, 0, 0, "none"},
        {"sound", "default_use_volume", true, 0, 128, "100"},
    };
    return keys;
}

}  // namespace

void checkGameIni(CheckContext& check, const std::string& text) {
    const IniFile file("game.ini", text);
    checkIniFile(check, file, gameKeys());
    const std::string zone = file.textValue("general", "initial_zone").value_or("zone1");
    check.zoneExists(zone, file.at("general", "initial_zone"), "initial_zone");
    if (const auto initial = file.textValue("general", "initial_action"); initial && !initial->empty()) {
        check.actionList(*initial, file.at("general", "initial_action"), "initial_action");
    }
    if (const auto sound = file.textValue("sound", "default_use_sound"); sound && !sound->empty()) {
        check.gameFile("sounds", *sound, file.at("sound", "default_use_sound"), "default_use_sound", false);
    }
}
