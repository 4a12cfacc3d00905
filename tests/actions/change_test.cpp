// "change" of a cell: the current zone is changed in memory and its saved map
// written without reading it back. Each case is compared with the way it was
// done before: the map saved, then the whole zone loaded again from its files.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <sstream>

#include "action_list.h"
#include "action_runner.h"
#include "command_table.h"
#include "file_io.h"
#include "later_writes.h"
#include "log.h"
#include "test_sounds.h"
#include "text.h"
#include "world_fixture.h"

namespace {

// What a change leaves behind: the zones, the hero, the sounds, the saved maps and the debug lines.
struct Outcome {
    std::string zone;
    int width = 0, height = 0;
    std::vector<int> cells;
    std::string triggers;
    int heroX = 0, heroY = 0, heroDir = 0, heroId = 0, stepFrame = 0, scrollX = 0, scrollY = 0;
    std::string sounds;
    std::string music;
    std::string savedHere, savedCave;
    std::string log;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.zone == b.zone && a.width == b.width && a.height == b.height && a.cells == b.cells &&
           a.triggers == b.triggers && a.heroX == b.heroX && a.heroY == b.heroY && a.heroDir == b.heroDir &&
           a.heroId == b.heroId && a.stepFrame == b.stepFrame && a.scrollX == b.scrollX && a.scrollY == b.scrollY &&
           a.sounds == b.sounds && a.music == b.music && a.savedHere == b.savedHere && a.savedCave == b.savedCave &&
           a.log == b.log;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << o.zone << " " << o.width << "x" << o.height << " hero " << o.heroX << "," << o.heroY << " dir "
        << o.heroDir << " step " << o.stepFrame << " scroll " << o.scrollX << "," << o.scrollY << "\ntriggers "
        << o.triggers << "\nsounds " << o.sounds << "\nmusic " << o.music << "\nsaved here:\n"
        << o.savedHere << "saved cave:\n" << o.savedCave << "log:\n" << o.log << "cells:";
    for (int id : o.cells) out << " " << id;
    return out;
}

struct ChangeCase {
    const char* name;
    std::string cell;          // the change's address
    std::string to;            // its object
    bool savedBefore = false;  // the current zone starts from a saved map of its own
    bool failWrite = false;    // the atomic writer can't rename its temporary file
    bool resizedOnDisk = false;  // the zone's settings give another size after the load
    int stepFrame = 0;           // the hero is this far into a step
};

// Names the case in test output.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// A 6 x 5 zone "here" with a bird (an ambient sound) and triggers, and a zone "cave".
class ChangeTest : public WorldTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
        session.objects.resize(4);
        session.objects[3].ambientSound = "bird.wav";
        session.objects[3].ambientVolume = 40;
        dir.write("game/sounds/bird.wav", wavText(0.2));
        dir.write("game/music/tune.wav", wavText(0.2));
        session.debugEnabled = 1;
    }
    void TearDown() override {
        resetWriterCalls();
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        session.soundCache.clear();
        session.zoneAmbientSound.reset();
        session.currentMusic.reset();
        Mix_CloseAudio();
        WorldTest::TearDown();
    }
    // Writes the zones afresh, loads "here" and sets up the case.
    void prepare(const ChangeCase& c) {
        std::filesystem::remove_all(dir.at("game/save"));
        std::filesystem::create_directories(dir.at("game/save"));
        writeZone("here", {"1,1,1,1,1,1", "1,3,1,1,2,1", "1,1,1,1,1,1", "1,1,1,3,1,1", "1,1,1,1,1,1"}, 2, 2, 1,
                  "1,1,5;6\n4,3,7\n");
        dir.write("game/zones/here.ini", readWholeFile(dir.at("game/zones/here.ini")) +
                                             "[sound]\nmusic=tune.wav\nambient=bird.wav\nambient_volume=20\n");
        writeZone("cave", {"1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}, 1, 1);
        if (c.savedBefore) dir.write("game/save/here.map", "2,2,2,2,2,2,\n1,3,1,1,2,1,\n1,1,1,1,1,1,\n1,1,1,3,1,1,\n1,1,1,1,1,1,\n9,9,8\n");
        session.soundCache.clear();
        session.heroId = -1;
        loadZone("here", 0, 3, 3);
        session.heroMoving = c.stepFrame != 0;
        session.stepFrame = c.stepFrame;
        session.scrollX = -7;
        if (c.resizedOnDisk) dir.write("game/zones/here.ini", "[general]\nwidth=3\nheight=2\n");
        if (c.failWrite) writerCalls().rename = [](const char*, const char*) { return -1; };
    }
    // The change as it was made before: the map saved and the zone loaded again.
    static void changeAsBefore(const ChangeCase& c) {
        CellAddress cell;
        if (!resolveCellAddress(c.cell, -1, -1, std::nullopt, cell)) return;
        const int id = textToInt(c.to.c_str());
        if (cell.zone == session.currentZone.name) {
            if (!session.currentZone.contains(cell.x, cell.y)) {
                dataError(DataPlace{"actions.xml"},
                          formatText("change: %d,%d lies outside zone %s", cell.x, cell.y, cell.zone.c_str()));
                return;
            }
            debugLog("changing %d,%d to %d", cell.x, cell.y, id);
            session.currentZone.setCell(cell.x, cell.y, id);
            saveZoneMap(cell.zone, WhichZone::Current);
            finishLaterWrites();  // the saved game commits what was saved
            reloadCurrentZone();
            return;
        }
        debugLog("changing %d,%d in zone %s to %d", cell.x, cell.y, cell.zone.c_str(), id);
        loadOtherZoneMap(cell.zone);
        if (!session.otherZone.contains(cell.x, cell.y)) {
            dataError(DataPlace{"actions.xml"},
                      formatText("change: %d,%d lies outside zone %s", cell.x, cell.y, cell.zone.c_str()));
            return;
        }
        session.otherZone.setCell(cell.x, cell.y, id);
        saveZoneMap(cell.zone, WhichZone::Other);
        finishLaterWrites();  // the saved game commits what was saved
    }
    // Prepares the case, makes the change one way or the other and takes what it left.
    Outcome run(const ChangeCase& c, bool asBefore) {
        prepare(c);
        testing::internal::CaptureStdout();
        if (asBefore) {
            changeAsBefore(c);
        } else {
            executeCommand(readCommand("change", c.cell, c.to), -1, -1, std::nullopt);
            // The saved map is written behind the game; a failed write is taken up between two frames.
            finishLaterWrites();
            reloadZoneOfFailedSave();
        }
        Outcome o;
        o.log = testing::internal::GetCapturedStdout();
        resetWriterCalls();
        const Zone& zone = session.currentZone;
        o.zone = zone.name;
        o.width = zone.width;
        o.height = zone.height;
        o.cells = zone.cells;
        for (const Trigger& t : zone.triggers) o.triggers += formatText("%d,%d,%s;", t.x, t.y, t.actionList.c_str());
        o.heroX = session.heroX;
        o.heroY = session.heroY;
        o.heroDir = session.heroDir;
        o.heroId = session.heroId;
        o.stepFrame = session.stepFrame;
        o.scrollX = session.scrollX;
        o.scrollY = session.scrollY;
        for (const SoundEntry& e : session.soundCache) {
            o.sounds += formatText("%s@%d,%d[%d..%d,%d..%d] owned %d volume %d playing %d; ", e.name.c_str(), e.x, e.y,
                                   e.minX, e.maxX, e.minY, e.maxY, e.zoneOwned, e.volume,
                                   e.channel >= 0 && Mix_Playing(e.channel) ? 1 : 0);
        }
        o.music = session.currentMusicName + (Mix_PlayingMusic() ? " playing" : " stopped");
        o.savedHere = readWholeFile(dir.at("game/save/here.map"));
        o.savedCave = readWholeFile(dir.at("game/save/cave.map"));
        return o;
    }
};

TEST_P(ChangeTest, LeavesWhatSavingAndLoadingTheZoneAgainLeft) {
    const ChangeCase& c = GetParam();
    const Outcome before = run(c, true);
    const Outcome now = run(c, false);
    Outcome expected = before;
    if (c.failWrite) {
        // The map is written behind the game: the zone is first restarted from
        // memory, then loaded again from its files once the failure is known.
        const size_t cut = before.log.find('\n') + 1;
        const std::string failureAndReload = before.log.substr(cut);
        EXPECT_EQ(now.log.substr(0, cut), before.log.substr(0, cut));
        ASSERT_GE(now.log.size(), failureAndReload.size());
        EXPECT_EQ(now.log.substr(now.log.size() - failureAndReload.size()), failureAndReload);
        expected.log = now.log;
    }
    EXPECT_EQ(now, expected);
    // The change took hold where the former way kept it in memory.
    CellAddress cell;
    ASSERT_TRUE(resolveCellAddress(c.cell, -1, -1, std::nullopt, cell));
    const bool kept = cell.zone == "here" && !c.failWrite && !c.resizedOnDisk && cell.x < 6;
    if (!kept) return;
    EXPECT_EQ(now.cells[static_cast<size_t>(cell.y * 6 + cell.x)], textToInt(c.to.c_str()));
    EXPECT_NE(now.sounds.find("bird.wav@"), std::string::npos) << "the ambient sounds are registered again";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeTest,
    ::testing::Values(ChangeCase{"CurrentZone", "here.4,1", "3", true},
                      ChangeCase{"CurrentZoneWithoutASavedMap", "here.0,4", "2"},
                      ChangeCase{"AnotherZone", "cave.3,4", "9"},
                      ChangeCase{"CellOutsideTheCurrentZone", "here.6,1", "2", true},
                      ChangeCase{"CellOutsideAnotherZone", "cave.4,0", "2"},
                      ChangeCase{"FailedWriteKeepsTheOldSave", "here.4,1", "3", true, true},
                      ChangeCase{"FailedWriteWithoutASavedMap", "here.4,1", "3", false, true},
                      ChangeCase{"SettingsResizedSinceTheLoad", "here.1,0", "2", false, false, true},
                      ChangeCase{"MidStep", "here.1,3", "0", false, false, false, 5},
                      ChangeCase{"ToAnObjectWithoutAPicture", "here.2,2", "77"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
