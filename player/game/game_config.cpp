#include "game_config.h"


#include "ini.h"
#include "data_place.h"
#include "file_io.h"
#include "game_files.h"
#include "log.h"
#include "options.h"
#include "session_state.h"
#include "sound.h"
#include "speech.h"
#include "speech_synth.h"
#include "start_problem.h"
#include "text.h"

namespace {

// Reads an int key of game.ini and keeps it only inside [low, high]; otherwise
// the fallback, with a warning naming the key's line.
int readBoundedInt(const char* group, const char* key, int fallback, int low, int high) {
    const int value = iniReadInt(group, key, fallback);
    if (value >= low && value <= high) return value;
    dataWarning(iniEntryPlace("", "game.ini", group, key),
                formatText("%s = %d is out of range: it must be from %d to %d: using %d", key, value, low, high,
                           fallback));
    return fallback;
}

// Reads the language the game's texts are spoken in; the line naming an unknown
// one points at its key, found now while game.ini is open.
void readSpeechLanguage() {
    const DataPlace place = iniEntryPlace("", "game.ini", "general", "language");
    setSpeechLanguage(iniReadText("general", "language", kDefaultSpeechLanguage),
                      [place](const std::string& line) { dataError(place, line); });
}

// Reads the texts of group "general" shown to the player.
void readTexts() {
    // GameDir must be set by now, as it stands in for a missing name.
    session.gameName = iniReadText("general", "game_name", session.GameDir);
    session.gameAuthor = iniReadText("general", "game_author", "unknown");
    session.exitMessage = iniReadText("general", "exit_message", "Exit current game?");
    session.exitYes = iniReadText("general", "exit_yes", "Yes");
    session.exitNo = iniReadText("general", "exit_no", "No");
}

// Reads the area and physical sizes of group "video".
void readSizes() {
    session.areaWidth = readBoundedInt("video", "area_width", 320, 1, kMaxPixels);
    session.areaHeight = readBoundedInt("video", "area_height", 240, 1, kMaxPixels);
    session.screenWidth = readBoundedInt("video", "screen_width", 320, 1, kMaxPixels);
    session.screenHeight = readBoundedInt("video", "screen_height", 240, 1, kMaxPixels);
}

// Reads the start zone, the initial action, the font and the colours.
void readGameplayAndFont() {
    session.startZone = iniReadText("general", "initial_zone", "zone1");
    std::string initial = iniReadText("general", "initial_action", "");
    session.initialAction = initial.empty() ? std::nullopt : std::make_optional(std::move(initial));
    session.fontFile = iniReadText("general", "font", "dejavusans.ttf");
    session.fontSize = readBoundedInt("general", "font_size", 12, 1, kMaxFontSize);
    session.fontStyle = parseFontStyle(iniReadText("general", "font_style", "normal"));
    session.fontBackground = parseFontBackground(iniReadText("general", "font_background", "0x00000080"));
    session.fontColor = parseFontColor(iniReadText("general", "font_color", "0xffffff"));
    session.inventoryName = iniReadText("general", "inventory_name", "Inventory");
}

}  // namespace

void loadDefaultUseSound() {
    debugLog("%s", session.defaultUseSoundName.c_str());
    // Dropped before the empty check, so a game that names no sound does not keep the one loaded
    // earlier.
    session.defaultUseSound.reset();
    if (session.defaultUseSoundName.empty()) return;
    session.defaultUseSound = readGameSound(session.defaultUseSoundName);
    if (session.defaultUseSound) debugLog("loaded default");
}

void readGameConfig() {
    const std::string file = formatText("%s/game.ini", session.GameDir.c_str());
    const std::optional<std::string> checked =
        gameFilePath("", "game.ini", static_cast<long long>(kMaxTextFileBytes));
    if (checked) {
        iniOpen(*checked);
    } else {
        // Every key then takes its default, but without game.ini there is no game to play.
        noteStartProblem({"game.ini is missing or cannot be read", file, 0});
    }
    readTexts();
    readSizes();
    session.defaultUseSoundName = iniReadText("sound", "default_use_sound", "");
    session.defaultUseVolume = iniReadInt("sound", "default_use_volume", 100);
    readGameplayAndFont();
    readSpeechLanguage();
    if (checked) iniClose();
}
