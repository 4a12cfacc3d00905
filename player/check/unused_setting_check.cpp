#include "unused_setting_check.h"

#include "options.h"
#include "text.h"

namespace {

// The number group/key gives when it is a whole number in 1..kMaxPixels; `fallback` otherwise.
int pixels(const IniFile& file, const char* group, const char* key, int fallback) {
    const std::optional<int> value = file.number(group, key);
    return value && *value >= 1 && *value <= kMaxPixels ? *value : fallback;
}

// Warns when area key `areaKey` asks for more pixels than screen key `screenKey`
// gives: the player shrinks the area to the screen (an odd screen size grows by 1).
void checkAreaFits(CheckContext& check, const IniFile& file, const char* areaKey, const char* screenKey,
                   int fallback) {
    const Place at = file.at("video", areaKey);
    if (at.line == 0) return;
    const int area = pixels(file, "video", areaKey, fallback);
    int screen = pixels(file, "video", screenKey, fallback);
    screen += screen % 2;
    if (area <= screen) return;
    check.findings.warning(at.file, at.line,
                           formatText("%s = %d is larger than the screen (%s = %d): the player shrinks the game area "
                                      "to %d; give %s at least %d too",
                                      areaKey, area, screenKey, screen, screen, screenKey, area));
}

// Warns when volume key `volume` of `group` is given but `sound`, the sound it
// is the volume of, is missing or empty.
void checkVolumeHasSound(CheckContext& check, const IniFile& file, const char* group, const char* volume,
                         const char* sound) {
    const Place at = file.at(group, volume);
    if (at.line == 0) return;
    const Place soundAt = file.at(group, sound);
    const std::optional<std::string> name = file.textValue(group, sound);
    if (soundAt.line > 0 && (!name || !name->empty())) return;  // a sound, or a value reported as mistyped
    check.findings.warning(at.file, at.line,
                           formatText("%s is never used: the [%s] group gives no %s, so nothing plays at this volume",
                                      volume, group, sound));
}

}  // namespace

void checkUnusedGameSettings(CheckContext& check, const IniFile& file) {
    checkAreaFits(check, file, "area_width", "screen_width", 320);
    checkAreaFits(check, file, "area_height", "screen_height", 240);
    checkVolumeHasSound(check, file, "sound", "default_use_volume", "default_use_sound");
}

void checkUnusedZoneSettings(CheckContext& check, const IniFile& file) {
    checkVolumeHasSound(check, file, "sound", "music_volume", "music");
    checkVolumeHasSound(check, file, "sound", "ambient_volume", "ambient");
}
