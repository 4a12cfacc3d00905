// The checker against hostile games: huge files, links to devices, binary
// garbage in every kind of file, names that climb out of the game, a zone of
// millions of cells, long and looping doaction chains, every id at once. It
// never crashes or hangs, says what is wrong, and never writes into the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "checked_game.h"
#include "test_pictures.h"
#include "text.h"

namespace {

namespace fs = std::filesystem;

// Every entry under `dir` (links not followed) with its kind, size and time.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const fs::file_status status = entry.symlink_status();
        std::string facts = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status)) {
            facts += formatText(" %ju %jd", static_cast<uintmax_t>(entry.file_size()),
                                static_cast<intmax_t>(entry.last_write_time().time_since_epoch().count()));
        }
        entries[entry.path().string()] = facts;
    }
    return entries;
}

// `size` bytes of pseudo-random garbage, NUL bytes and line feeds included.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Makes file `relative` of the game a sparse file of 300 MB.
void makeHuge(const CheckedGame& game, const std::string& relative) {
    fs::resize_file(game.file(relative), 300ull << 20);
}

// Makes file `relative` of the game a link to /dev/zero.
void linkToZero(const CheckedGame& game, const std::string& relative) {
    fs::remove(game.file(relative));
    fs::create_symlink("/dev/zero", game.file(relative));
}

// Actions 1 .. count, each performing the next one at once; the last performs the first.
std::string longChain(int count) {
    std::string text = "<actions>\n";
    for (int id = 1; id <= count; ++id) {
        text += formatText("<action id=\"%d\"><doaction id=\"%d\"/></action>\n", id, id == count ? 1 : id + 1);
    }
    return text + "</actions>\n";
}

// Actions 1 .. count, each performing itself at once, and one use naming them all.
std::string everyIdAtOnce(int count) {
    std::string list, text = "<actions>\n";
    for (int id = 1; id <= count; ++id) {
        text += formatText("<action id=\"%d\"><doaction id=\"%d\"/><changehero id=\"%d\"/></action>\n", id, id, id);
        list += formatText("%d;", id);
    }
    return text + "<action id=\"0\"><doaction id=\"" + list + "\"/><teleport zone=\"room\" x=\"1\" y=\"1\" action=\"" +
           list + "\"/></action>\n</actions>\n";
}

// A 2000 x 2000 zone of floor.
std::string hugeZoneMap() {
    std::string row;
    for (int x = 0; x < 2000; ++x) row += "1,";
    row += "\n";
    std::string map;
    map.reserve(row.size() * 2000);
    for (int y = 0; y < 2000; ++y) map += row;
    return map;
}

// A hostile game: the clean one with some files changed, then made worse on disk.
struct HostileCase {
    const char* name;
    std::map<std::string, std::string> files;           // files replaced (their whole text)
    std::function<void(const CheckedGame&)> worsen;     // changes on disk, after the files are written
    std::vector<std::string> expected;                  // parts of the report
};

std::vector<HostileCase> hostileCases() {
    const std::string cleanActions = cleanGame()["actions.xml"];
    const std::string cleanZone = cleanGame()["zones/room.ini"];
    std::vector<HostileCase> cases = {
        {"HugeSound", {}, [](const CheckedGame& g) { makeHuge(g, "sounds/tock.wav"); },
         {"actions.xml:6: error: sound \"sounds/tock.wav\" is missing (or not an ordinary file inside the game, or too large)"}},
        {"HugeObjects", {}, [](const CheckedGame& g) { makeHuge(g, "objects.xml"); }, {"objects.xml: error: "}},
        {"HugeMap", {}, [](const CheckedGame& g) { makeHuge(g, "zones/room.map"); },
         {"zones/room.map: error: missing or unreadable"}},
        {"PictureLinkedToZero", {}, [](const CheckedGame& g) { linkToZero(g, "images/hero.png"); },
         {"objects.xml:5: error: picture \"images/hero.png\" is missing"}},
        {"MusicLinkedToZero", {}, [](const CheckedGame& g) { linkToZero(g, "music/tune.wav"); },
         {"zones/room.ini:9: error: music \"music/tune.wav\" is missing"}},
        {"FontLinkedToZero", {}, [](const CheckedGame& g) {
             fs::remove(g.playerFile("fonts/dejavusans.ttf"));
             fs::create_symlink("/dev/zero", g.playerFile("fonts/dejavusans.ttf"));
         },
         {"game.ini:7: error: font \"dejavusans.ttf\" is not in the player's fonts folder"}},
        {"NamesLeavingTheGame",
         {{"actions.xml", replaced(replaced(replaced(cleanActions, "tock.wav", "../../../../etc/passwd"),
                                            "intro.png", "../game.ini"),
                                   "zone=\"hall\"", "zone=\"../zones/hall\"")},
          {"zones/room.ini", replaced(replaced(cleanZone, "tune.wav", "../music/tune.wav"), "wind.wav", "/dev/zero")}},
         nullptr,
         {"actions.xml:6: error: sound \"../../../../etc/passwd\" would leave the game's folder",
          "actions.xml:6: error: cutscene picture \"../game.ini\" would leave the game's folder",
          "actions.xml:5: error: teleport zone \"../zones/hall\" is not a plain zone name",
          "zones/room.ini:9: error: music \"../music/tune.wav\" would leave the game's folder",
          "zones/room.ini:10: error: ambient \"/dev/zero\" would leave the game's folder"}},
        {"ZoneOfMillionsOfCells",
         {{"zones/room.ini", replaced(replaced(cleanZone, "width = 4", "width = 2000"), "height = 3", "height = 2000")},
          {"zones/room.map", hugeZoneMap()}},
         nullptr, {"zones/room.map:1: warning: cell 0,0 is walkable"}},
        {"LongLoopingChain", {{"actions.xml", longChain(20000)}}, nullptr,
         {"actions.xml:2: warning: action 1 performs itself through doaction without a delay (1 -> 2 -> 3",
          " -> 12 -> ... (19988 more) -> 1)"}},
        {"EveryIdAtOnce", {{"actions.xml", everyIdAtOnce(3000)}}, nullptr,
         {"actions.xml:21: warning: action 20 performs itself", "actions.xml: warning: 2980 more loops",
          "warning: doaction names 3000 actions", "warning: teleport action names 3000 actions"}},
        {"PictureOfTooManyPixels", {}, [](const CheckedGame& g) { g.write("images/hero.png", blackPng(16000, 16000)); },
         {"objects.xml:5: error: picture \"images/hero.png\" is not a picture the player can read: Invalid IHDR data "
          "(Image width exceeds user limit in IHDR)"}},
        {"SheetOfTooManyPixels", {}, [](const CheckedGame& g) { g.write("images/tiles.png", blackPng(4097, 4096)); },
         {"objects.xml:3: error: picture \"images/tiles.png\" is not a picture the player can read: 4097 x 4096 "
          "pixels: more than a picture may have"}},
        {"CutsceneCutInsideText", {}, [](const CheckedGame& g) { g.write("cutscenes/intro.png", pngCutInText()); },
         {"actions.xml:6: error: cutscene picture \"cutscenes/intro.png\" is not a picture the player can read: the "
          "file ends inside the picture"}},
        {"SheetThatIsACutGif", {}, [](const CheckedGame& g) { g.write("images/tiles.png", gifCutInExtension()); },
         {"objects.xml:3: error: picture \"images/tiles.png\" is not a picture the player can read: not a PNG or "
          "JPEG picture"}},
        {"PictureThatIsACutXpm", {}, [](const CheckedGame& g) { g.write("images/hero.png", xpmCutAfterColours()); },
         {"objects.xml:5: error: picture \"images/hero.png\" is not a picture the player can read: not a PNG or JPEG "
          "picture"}},
        {"EmptyPicture", {}, [](const CheckedGame& g) { g.write("images/hero.png", "\n"); fs::resize_file(g.file("images/hero.png"), 0); },
         {"objects.xml:5: error: picture \"images/hero.png\" is not a picture the player can read: the file is empty"}},
        {"TitleThatIsACutGif", {}, [](const CheckedGame& g) { g.write("cutscenes/title", gifCutInExtension()); },
         {"cutscenes/title: error: title picture \"cutscenes/title\" is not a picture the player can read: not a PNG "
          "or JPEG picture"}},
        {"IconOfTooManyPixels", {}, [](const CheckedGame& g) { g.write("images/icon", blackPng(16000, 16000)); },
         {"images/icon: warning: not a picture the player can read (Invalid IHDR data"}},
    };
    // Binary garbage in each kind of file the player reads.
    unsigned seed = 1;
    for (const char* file : {"game.ini", "objects.xml", "actions.xml", "zones/room.ini", "zones/room.map",
                             "images/hero.png", "images/tiles.png", "sounds/tock.wav", "sounds/wind.wav",
                             "music/tune.wav", "cutscenes/intro.png", "images/icon"}) {
        const std::string bytes = garbage(64 << 10, seed++);
        cases.push_back({file, {}, [file, bytes](const CheckedGame& g) { g.write(file, bytes); }, {}});
    }
    cases.push_back({"GarbageFont", {}, [](const CheckedGame& g) {
                         std::ofstream(g.playerFile("fonts/dejavusans.ttf"), std::ios::binary) << garbage(64 << 10, 99);
                     },
                     {"game.ini:7: error: font \"dejavusans.ttf\" is not a font the player can open"}});
    return cases;
}

}  // namespace

TEST(HostileGameCheck, NeverCrashesHangsOrWritesAndSaysWhatIsWrong) {
    for (const HostileCase& hostile : hostileCases()) {
        SCOPED_TRACE(hostile.name);
        const CheckedGame game(hostile.files);
        if (hostile.worsen) {
#ifdef _WIN32
            // The Windows build's C++ library makes no symbolic links: the cases that need one are left out.
            try {
                hostile.worsen(game);
            } catch (const fs::filesystem_error& error) {
                if (error.code() == std::errc::function_not_supported) continue;
                throw;
            }
#else
            hostile.worsen(game);
#endif
        }
        const auto before = snapshot(game.path());
        int status = -1;
        const std::string report = game.check(status);
        EXPECT_TRUE(status == kCheckClean || status == kCheckErrors || status == kCheckNotAGame) << status;
        for (const std::string& part : hostile.expected) {
            EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report.substr(0, 4000);
        }
        EXPECT_EQ(snapshot(game.path()), before);
    }
}
