// Checks of the demo game's data as the player reads it: every id a map, rule,
// command or setting names is defined; every teleport lands on a walkable cell
// inside its zone; every picture, sound, tune and cutscene it names decodes; the
// folder stays small. A broken demo game would be the first thing a user meets.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "action_catalogue.h"
#include "ini.h"
#include "object_catalogue.h"
#include "mixer_fixture.h"
#include "session_state.h"
#include "test_files.h"
#include "text.h"
#include "tiled_zone_file.h"
#include "zone_loader.h"

namespace {

namespace fs = std::filesystem;

// Used as the game folder for the player's readers and as the root of the paths the tests build
// themselves.
const std::string kGame = std::string(QUON_GAMES_DIR) + "/mossbrook";

// Splits an action list at ";" into its ids.
std::vector<int> actionIds(const std::string& list) {
    // Empty pieces are skipped: "4;;12;" gives 4 and 12, and an empty list gives no ids. When no
    // ";" is left, find returns npos and min turns it into the list's size, so the last piece is
    // still taken; start then passes the size and the loop ends.
    std::vector<int> ids;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) ids.push_back(textToInt(list.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return ids;
}

// One zone's settings and map, read as the player reads them.
struct ZoneData {
    Zone zone;
    // The start cell from the zone's ini, or from its Tiled map where that sets one.
    int heroX = 0, heroY = 0;
    std::string music, ambient;
};

// Loads the whole demo game through the player's own readers before each test. The object and
// action catalogues land in session and the zones in this fixture; the tests then compare the ids
// and names in one with what the others define.
class MossbrookTest : public MixerTest {
protected:
    void SetUp() override {
        MixerTest::SetUp();
        // A failed ASSERT leaves SetUp at once and the test body is not run, so a missing video
        // mode shows as one clear failure instead of many about pictures.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        // The game folder is set before the catalogues are loaded, as they take no path of their
        // own.
        session.GameDir = kGame;
        loadObjectCatalogue();
        loadActionCatalogue();
        for (const auto& entry : fs::directory_iterator(kGame + "/zones")) {
            // A zone is known by its .ini file; the maps lying beside it are read from readZone
            // and must not count as zones themselves.
            if (entry.path().extension() == ".ini") readZone(entry.path().stem().string());
        }
    }

    // Reads zone `name` into `zones`.
    void readZone(const std::string& name) {
        // Creates the entry on first use. References into a std::map stay valid when more zones
        // are added.
        ZoneData& data = zones[name];
        iniOpen(kGame + "/zones/" + name + ".ini");
        data.zone.name = name;
        data.zone.width = iniReadInt("general", "width", 0);
        data.zone.height = iniReadInt("general", "height", 0);
        data.heroX = iniReadInt("general", "hero_x", 1);
        data.heroY = iniReadInt("general", "hero_y", 1);
        data.music = iniReadText("sound", "music", "");
        data.ambient = iniReadText("sound", "ambient", "");
        // The ini functions take no handle and work on the file opened last, so this one is closed
        // before a map is read or another ini is opened.
        iniClose();
        // A zone drawn in Tiled takes its size, cells, triggers and start from its map.
        TiledProblems problems;
        if (const std::optional<TiledZone> tiled = readZoneTiledMap(name, problems)) {
            // The message is built only when the check fails, so front() is not reached with an
            // empty list of problems.
            EXPECT_TRUE(problems.all().empty()) << name << ": " << problems.all().front().message;
            applyTiledZone(*tiled, data.zone);
            // Each coordinate is replaced on its own: a map that sets no start leaves the ini's
            // value, or its default of 1, in place.
            if (tiled->heroX) data.heroX = tiled->heroX->value;
            if (tiled->heroY) data.heroY = tiled->heroY->value;
            return;
        }
        const std::string map = kGame + "/zones/" + name + ".map";
        // Without a Tiled map the cells come from the plain text map. By now data.zone holds the
        // name and size from the ini.
        readMapText(readWholeFile(map), data.zone, false, map);
    }

    // Tells whether object `id` is defined and has a picture.
    static bool drawable(int id) {
        // The sign is tested before the cast, as -1 turned into size_t would be a huge number. A
        // gap in the numbering has an entry without a name and so counts as undefined.
        return id >= 0 && static_cast<size_t>(id) < session.objects.size() && session.objects[id].name &&
               session.objects[id].image;
    }
    // Tells whether action `id` is defined (does something).
    static bool defined(int id) {
        // An id of -1 is accepted as a deliberate "no action"; other negative ids are errors.
        if (id == -1) return true;
        if (id < 0 || id >= session.actionCount) return false;
        const ActionDef& action = session.actions[id];
        // An action without commands, text or sound is taken for a gap in the numbering, so a rule
        // that names it fails.
        return !action.commands.empty() || !action.text.empty() || action.soundName;
    }
    // Tells whether cell (x, y) of zone `name` exists and can be stood on.
    bool walkable(const std::string& name, int x, int y) const {
        // Looked up with find, not [], which would add an empty zone under a mistyped name. An
        // unknown zone, a negative cell id and an undefined object all count as not walkable.
        const auto zone = zones.find(name);
        if (zone == zones.end()) return false;
        const int id = zone->second.zone.cellAt(x, y);
        return id >= 0 && static_cast<size_t>(id) < session.objects.size() && session.objects[id].walkable;
    }

    // Every command of every action, with the action's id.
    std::vector<std::pair<int, const ActionCommand*>> commands() const {
        std::vector<std::pair<int, const ActionCommand*>> all;
        for (int id = 0; id < session.actionCount; ++id) {
            for (const ActionCommand& command : session.actions[id].commands) all.push_back({id, &command});
        }
        return all;
    }

    // Filled by SetUp and keyed by file name without its extension, the same name a teleport uses.
    std::map<std::string, ZoneData> zones;
};

TEST_F(MossbrookTest, HasItsThreeKindsOfZone) {
    ASSERT_EQ(zones.size(), 3u);
    const ZoneData& village = zones.at("village");
    // The limits of 20 and 15 are the screen in cells: 320 / 16 and 240 / 16. The village must
    // exceed both and the cottage stay below both, so that scrolling and centring each have a zone
    // that shows them.
    EXPECT_GT(village.zone.width, 20) << "wider than the screen: it scrolls";
    EXPECT_GT(village.zone.height, 15) << "taller than the screen: it scrolls";
    const ZoneData& cottage = zones.at("cottage");
    EXPECT_LT(cottage.zone.width, 20) << "narrower than the screen: it is centred";
    EXPECT_LT(cottage.zone.height, 15);
    for (const auto& [name, data] : zones) {
        // A map with a missing row or a short line would leave fewer cells than width times
        // height, and the cells after it would be out of place.
        EXPECT_EQ(data.zone.cells.size(), static_cast<size_t>(data.zone.width * data.zone.height)) << name;
        EXPECT_TRUE(walkable(name, data.heroX, data.heroY)) << name << ": the hero starts on a wall";
    }
}

TEST_F(MossbrookTest, EveryCellShowsADefinedObject) {
    for (const auto& [name, data] : zones) {
        for (int y = 0; y < data.zone.height; ++y) {
            for (int x = 0; x < data.zone.width; ++x) {
                // Checks the picture and not just the id, since an object may be defined and yet
                // have no image that loaded.
                EXPECT_TRUE(drawable(data.zone.cellAt(x, y))) << name << " cell " << x << "," << y;
            }
        }
    }
}

TEST_F(MossbrookTest, EveryRuleAndTriggerNamesADefinedAction) {
    for (size_t id = 0; id < session.objects.size(); ++id) {
        for (const UseRule& rule : session.objects[id].uses) {
            for (int action : actionIds(rule.actionList)) EXPECT_TRUE(defined(action)) << "object " << id;
            // A user of 0 or below names no item, so there is nothing to look up.
            if (rule.user > 0) {
                EXPECT_TRUE(drawable(rule.user)) << "object " << id << ": item " << rule.user;
            }
        }
    }
    for (const auto& [name, data] : zones) {
        for (const Trigger& trigger : data.zone.triggers) {
            // A negative x marks an entry that has no cell on the map.
            if (trigger.x < 0) continue;
            // The hero reaches a trigger's cell now, or once its object (a door) has been used.
            const int id = data.zone.cellAt(trigger.x, trigger.y);
            // A closed door is not walkable, yet its use may change the cell into one that is. So
            // a cell whose object has use rules is accepted, while a trigger on a plain wall
            // fails.
            EXPECT_TRUE(walkable(name, trigger.x, trigger.y) || (id >= 0 && !session.objects[id].uses.empty()))
                << name << ": trigger on a cell the hero never enters";
            for (int action : actionIds(trigger.actionList)) EXPECT_TRUE(defined(action)) << name;
        }
    }
    iniOpen(kGame + "/game.ini");
    const std::string initial = iniReadText("general", "initial_action", "");
    const std::string startZone = iniReadText("general", "initial_zone", "");
    iniClose();
    // An empty list would pass the loop below without checking anything, so it is caught first.
    EXPECT_FALSE(initial.empty()) << "no initial action: an unquoted number is not read as text";
    for (int action : actionIds(initial)) EXPECT_TRUE(defined(action)) << "initial action";
    EXPECT_TRUE(zones.count(startZone)) << startZone;
}

TEST_F(MossbrookTest, EveryCommandNamesSomethingThatExists) {
    for (const auto& [id, command] : commands()) {
        const std::string where = "action " + std::to_string(id) + " " + command->name;
        // A parameter left out is read as empty text, so the lookups below judge it like any other
        // value.
        const auto number = [](const std::optional<std::string>& text) { return textToInt(text.value_or("").c_str()); };
        if (command->name == "teleport") {
            const std::string zone = command->param1.value_or("");
            // A teleport carries its zone, column and row in the first three parameters. The
            // fifth, a list of actions to follow, may be absent and is then not checked.
            EXPECT_TRUE(walkable(zone, number(command->param2), number(command->param3))) << where;
            if (command->param5) {
                for (int action : actionIds(*command->param5)) EXPECT_TRUE(defined(action)) << where;
            }
        } else if (command->name == "doaction") {
            for (int action : actionIds(command->param1.value_or(""))) EXPECT_TRUE(defined(action)) << where;
        } else if (command->name == "inventoryadd" || command->name == "inventorydel" ||
                   command->name == "changehero") {
            EXPECT_TRUE(drawable(number(command->param1))) << where;
        } else if (command->name == "change") {
            // The second parameter is the object put in place; the first says where, and is looked
            // at below.
            EXPECT_TRUE(drawable(number(command->param2))) << where;
            const std::string from = command->param1.value_or("");
            const size_t dot = from.find('.');
            // A place in a named zone is written zone.x,y. In "village.3,4" the dot is at 7 and
            // the comma at 9, so the column is read from "3,4", where textToInt has to stop at the
            // comma, and the row from "4". Text without a dot, or with "!this" before it, names no
            // zone and is skipped.
            if (dot != std::string::npos && from.compare(0, dot, "!this") != 0) {
                const std::string zone = from.substr(0, dot);
                const size_t comma = from.find(',', dot);
                // An ASSERT, because at() on the next line would throw for an unknown zone. It
                // ends the whole test, so later commands go unchecked until this one is mended.
                ASSERT_TRUE(zones.count(zone)) << where;
                EXPECT_TRUE(zones.at(zone).zone.contains(textToInt(from.substr(dot + 1).c_str()),
                                                         textToInt(from.substr(comma + 1).c_str())))
                    << where;
            }
        } else if (command->name == "cutscene") {
            // A cutscene without a name leads to the folder itself, which is not a regular file,
            // and so fails too.
            EXPECT_TRUE(fs::is_regular_file(kGame + "/cutscenes/" + command->param1.value_or(""))) << where;
        } else if (command->name == "endgame") {
            // The ending's id is fixed here: renumbering the actions means changing this number as
            // well.
            EXPECT_EQ(id, 21) << where << ": only the ending ends the game";
        } else {
            // When the demo game starts using another command, it needs a branch above that checks
            // its parameters; until then the test fails here.
            ADD_FAILURE() << where << ": the demo game uses no such command";
        }
    }
}

TEST_F(MossbrookTest, EveryPictureSoundAndTuneDecodes) {
    // Sets, so a file named many times is decoded once. The title and the icon are put in by hand
    // because no command has to name them.
    std::set<std::string> sounds, tunes, pictures = {"cutscenes/title", "images/icon"};
    for (const auto& [id, command] : commands()) {
        if (command->name == "cutscene") pictures.insert("cutscenes/" + command->param1.value_or(""));
    }
    for (const ObjectDef& object : session.objects) {
        if (object.ambientSound) {
            sounds.insert(*object.ambientSound);
            // The volume is checked along with the name, since a file that decodes well can still
            // go unheard.
            EXPECT_GT(object.ambientVolume, 0) << *object.ambientSound << ": an ambient without vol is silent";
        }
    }
    for (int id = 0; id < session.actionCount; ++id) {
        if (session.actions[id].soundName) {
            sounds.insert(*session.actions[id].soundName);
            // Looks at what the catalogue loaded, whereas the loop further down opens the file
            // itself and can give the mixer's reason for a failure.
            EXPECT_TRUE(session.actions[id].sound) << "action " << id << ": sound not loaded";
            EXPECT_GT(session.actions[id].soundVolume, 0) << "action " << id << ": a sound without vol is silent";
        }
    }
    for (const auto& [name, data] : zones) {
        if (!data.music.empty()) tunes.insert(data.music);
        if (!data.ambient.empty()) sounds.insert(data.ambient);
    }
    sounds.insert("tock.ogg");  // the default use sound
    for (const std::string& file : pictures) {
        SDL_Surface* picture = IMG_Load((kGame + "/" + file).c_str());
        EXPECT_NE(picture, nullptr) << file << ": " << IMG_GetError();
        // Reached with a null pointer after a failed load too, as EXPECT carries on; SDL ignores a
        // null here, and so do the two mixer calls below. That way one run reports all the broken
        // files.
        SDL_FreeSurface(picture);
    }
    for (const std::string& file : sounds) {
        // Converts the sound to the format of the opened device, so the mixer set up by the base
        // fixture must be open by now.
        Mix_Chunk* chunk = Mix_LoadWAV((kGame + "/sounds/" + file).c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        Mix_FreeChunk(chunk);
    }
    for (const std::string& file : tunes) {
        Mix_Music* music = Mix_LoadMUS((kGame + "/music/" + file).c_str());
        EXPECT_NE(music, nullptr) << file << ": " << Mix_GetError();
        Mix_FreeMusic(music);
    }
}

TEST_F(MossbrookTest, StaysSmall) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        // Folders are passed over, as file_size gives no useful number for them.
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    // The limit is 2 * 1024 * 1024 = 2097152 bytes for the whole game folder, source maps and
    // notes included if they lie in it.
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

}  // namespace
