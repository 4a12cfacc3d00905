// The three save slots: their folders beside one another, slot.ini read and
// written, the last used slot kept per game, a save of an earlier version taken
// as slot 1 as it is, a damaged slot.ini told once and its slot left alone, and
// a slot copied whole into another.
#include "save_slots.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "folder_lock.h"
#include "game_files.h"
#include "save_claim.h"
#include "test_files.h"
#include "world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Lays out slot folders in a scratch game and asks the slot functions about them. Their answers
// come from the files on disk and from state that outlives a call: the slot in use, the claim on
// its folder and the clock behind the date. TearDown puts that state back before the base class
// ends. Slot 1 is chosen before the release because choosing a slot can claim its folder, and a
// claim made after the release would reach the next test.
class SaveSlotsTest : public WorldTest {
protected:
    void TearDown() override {
        useSaveSlot(1);
        releaseSaveFolder();
        slotDateClock() = [] { return std::time(nullptr); };
        WorldTest::TearDown();
    }

    // Gives slot `slot` a saved game in zone `zone`.
    void save(int slot, const std::string& zone) {
        // This file makes the slot count as saved; slot.ini below adds what a summary shows. Its
        // 60000 ms are one minute, and its last line needs the newline, without which it would be
        // refused as damaged.
        dir.write("game/" + slotFolderName(slot) + "/save.ini", "[general]\nzone=\"" + zone + "\"\n");
        dir.write("game/" + slotFolderName(slot) + "/slot.ini", "zone=" + zone + "\nplayed=60000\ndate=2027-01-02 10:00\n");
    }
};

TEST(SlotNames, SlotOneIsTheSaveFolderOfEarlierVersionsAndTheOthersStandBesideIt) {
    EXPECT_EQ(slotFolderName(1), "save");
    EXPECT_EQ(slotFolderName(2), "save2");
    EXPECT_EQ(slotFolderName(3), "save3");
    EXPECT_TRUE(isSlotFolderName("save3"));
    // The name fits the pattern, but there are only three slots.
    EXPECT_FALSE(isSlotFolderName("save4"));
    EXPECT_FALSE(isSlotFolderName("images"));
}

TEST(SlotInfoText, RoundTripsWhatTheSlotScreenShows) {
    // Covers the edges of each field: no time played, a zone with spaces, an empty date and an
    // empty zone. All of them must survive the text form.
    const SlotInfo infos[] = {{"forest", 0, "2027-01-03 06:20"}, {"the old mill", 3723000, ""}, {"", 1, "x"}};
    for (const SlotInfo& info : infos) {
        const std::optional<SlotInfo> back = parseSlotInfo(slotInfoText(info));
        ASSERT_TRUE(back) << slotInfoText(info);
        EXPECT_EQ(back->zone, info.zone);
        EXPECT_EQ(back->playedMs, info.playedMs);
        EXPECT_EQ(back->date, info.date);
    }
    // 3723000 ms are 3723 s, or 62 whole minutes, shown as one hour and two minutes. Seconds are
    // cut off, not rounded, so 59999 ms is still 0:00.
    EXPECT_EQ(playedText(3723000), "1:02");
    EXPECT_EQ(playedText(59999), "0:00");
}

TEST(SlotInfoText, WhatIsNoWholeSlotInfoIsRefused) {
    // Parsing is all or nothing. A missing line, a time that is no number or below zero, an
    // unknown line, or a last line without its newline gives no value at all, never a partly
    // filled one.
    const char* const damaged[] = {
        "",
        "zone=a\n",
        "zone=a\nplayed=1\n",
        "zone=a\nplayed=x\ndate=d\n",
        "zone=a\nplayed=-1\ndate=d\n",
        "zone=a\nplayed=1\ndate=d",  // cut short
        "zone=a\nplayed=1\ndate=d\ncolour=red\n",
        "\x01\x02\x03",
    };
    for (const char* text : damaged) EXPECT_FALSE(parseSlotInfo(text)) << text;
}

TEST_F(SaveSlotsTest, TimePlayedIsCountedWithTheSessionsClock) {
    now = 500;
    // The slot brings 1000 ms from earlier play and the session starts at 500. At 2500 the total
    // is 1000 + (2500 - 500) = 3000.
    startSlotClock(1000);
    now = 2500;
    slotDateClock() = [] { return std::time_t(1767225600); };  // a day early in 2026
    const SlotInfo info = currentSlotInfo("forest");
    EXPECT_EQ(info.zone, "forest");
    EXPECT_EQ(info.playedMs, 3000);
    EXPECT_TRUE(std::regex_match(info.date, std::regex("2026-01-0[12] [0-9][0-9]:[0-9][0-9]"))) << info.date;
}

TEST_F(SaveSlotsTest, ASaveOfAnEarlierVersionIsSlotOneAsItIs) {
    // There is no slot.ini here, so the zone in the summary has to come from save.ini, and the
    // time played is 0.
    dir.write("game/save/save.ini", "[general]\nherox=3\nzone=\"lighthouse\"\n");
    dir.write("game/save/lighthouse.map", "1,2,\n");
    const auto before = folderFiles(dir.at("game/save"));
    EXPECT_EQ(lastUsedSlot(), 1);
    EXPECT_EQ(continueSlot(), std::optional<int>(1));
    const SlotSummary summary = slotSummary(1);
    EXPECT_EQ(summary.state, SlotState::Saved);
    EXPECT_EQ(summary.info.zone, "lighthouse");
    EXPECT_EQ(summary.info.playedMs, 0);
    EXPECT_EQ(firstEmptySlot(), std::optional<int>(2));
    useSaveSlot(1);
    EXPECT_EQ(folderFiles(dir.at("game/save")), before) << "nothing is converted";
    EXPECT_FALSE(fs::exists(dir.at("game/slots.ini"))) << "slot 1 is the last used without a word";
}

TEST_F(SaveSlotsTest, ContinueTakesTheLastUsedSlotWhenItHoldsAGame) {
    struct Case {
        const char* slotsIni;  // nullptr: no slots.ini
        std::set<int> saved;
        std::optional<int> expected;
    };
    // The last used slot wins if it holds a game; otherwise a slot that does is taken. "last=3"
    // with only slot 1 saved gives 1. A missing or damaged slots.ini counts as slot 1: "last=9" is
    // out of range and "last=2" lacks its newline, so both give 1 here, while "garbage" with only
    // slot 3 saved moves on to 3.
    const Case cases[] = {
        {"last=2\n", {1, 2}, 2},    {"last=3\n", {1}, 1},       {nullptr, {2}, 2},     {nullptr, {}, std::nullopt},
        {"last=9\n", {1, 3}, 1},    {"garbage", {3}, 3},        {"last=3\n", {2, 3}, 3}, {"last=2", {1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slotsIni ? c.slotsIni : "(none)") + " saved " + std::to_string(c.saved.size()));
        // The cases share one scratch folder, so the slots and slots.ini of the case before have
        // to go first.
        for (int slot = 1; slot <= kSaveSlotCount; ++slot) fs::remove_all(dir.at("game/" + slotFolderName(slot)));
        fs::remove(dir.at("game/slots.ini"));
        if (c.slotsIni) dir.write("game/slots.ini", c.slotsIni);
        for (int slot : c.saved) save(slot, "zone" + std::to_string(slot));
        // Damaged slots.ini cases print a message; it is only kept out of the test output here,
        // and the next test checks its text.
        testing::internal::CaptureStderr();
        EXPECT_EQ(continueSlot(), c.expected);
        EXPECT_EQ(anySlotSaved(), c.expected.has_value());
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(SaveSlotsTest, ADamagedSlotsIniIsToldAndSlotOneTaken) {
    dir.write("game/slots.ini", "last=two\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(lastUsedSlot(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "quon-player: " + dir.at("game/slots.ini") +
                          " is damaged: slot 1 is taken as the last used\n");
}

TEST_F(SaveSlotsTest, ADamagedSlotInfoIsToldOnceAndItsSlotShownEmptyWithItsFilesKept) {
    save(1, "forest");
    dir.write("game/save2/save.ini", "[general]\nzone=\"cave\"\n");
    dir.write("game/save2/cave.map", "4,\n");
    // Breaks off before the date line. The zone is readable and save.ini is whole, yet the slot
    // counts as damaged.
    dir.write("game/save2/slot.ini", "zone=cave\nplayed=12");
    const auto before = folderFiles(dir.at("game/save2"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(slotSummary(2).state, SlotState::Damaged);
    // Asked twice on purpose: the exact comparison of the errors below allows one message for all
    // the calls in this test.
    EXPECT_EQ(slotSummary(2).state, SlotState::Damaged);
    EXPECT_EQ(firstEmptySlot(), std::optional<int>(3)) << "a new game never takes it as empty";
    // Names the damaged slot as the last used, so Continue has to pass over it to slot 1.
    dir.write("game/slots.ini", "last=2\n");
    EXPECT_EQ(continueSlot(), std::optional<int>(1)) << "Continue never takes it";
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "quon-player: " + dir.at("game/save2/slot.ini") +
                          " is damaged: the slot is shown as empty; its files are kept\n");
    EXPECT_EQ(folderFiles(dir.at("game/save2")), before);
}

TEST_F(SaveSlotsTest, TheSlotInUseTakesTheSavesAndIsKeptAsTheLastUsed) {
    save(2, "cave");
    useSaveSlot(2);
    EXPECT_EQ(currentSaveSlot(), 2);
    // Written as soon as the slot is chosen, before anything is saved in it.
    EXPECT_EQ(readWholeFile(dir.at("game/slots.ini")), "last=2\n");
    ASSERT_TRUE(writeSaveFile("cave.map", "7,\n"));
    EXPECT_EQ(readWholeFile(dir.at("game/save2/cave.map")), "7,\n");
    EXPECT_FALSE(fs::exists(dir.at("game/save/cave.map")));
    EXPECT_TRUE(saveFileExists("save.ini"));
    useSaveSlot(3);
    EXPECT_FALSE(saveFileExists("save.ini")) << "slot 3 holds nothing";
    // An empty slot becomes the last used one too; it is continueSlot() that looks for a saved
    // game.
    EXPECT_EQ(lastUsedSlot(), 3);
}

TEST_F(SaveSlotsTest, ASlotIsCopiedWholeIntoAnotherAndWhatThatOneHeldGoes) {
    save(1, "forest");
    dir.write("game/save/forest.map", "1,\n");
    save(3, "cave");
    dir.write("game/save3/cave.map", "2,\n");
    // Copies from the first slot to the second and leaves the second in use. The cave.map that
    // slot 3 held must go, or it would mix two saved games.
    ASSERT_TRUE(copySlotIntoUse(1, 3));
    EXPECT_EQ(currentSaveSlot(), 3);
    EXPECT_EQ(folderFiles(dir.at("game/save3")).count("cave.map"), 0u);
    auto copied = folderFiles(dir.at("game/save3"));
    // The lock file belongs to whoever holds a folder, not to the saved game, and either folder
    // may have one. It is taken out of both lists before they are compared.
    copied.erase(".lock");
    auto source = folderFiles(dir.at("game/save"));
    source.erase(".lock");
    EXPECT_EQ(copied, source);
    // The source is now the slot in use, itself filled by the copy above, so forest.map has gone
    // from slot 1 through 3 to 2.
    ASSERT_TRUE(copySlotIntoUse(3, 2)) << "a missing slot folder is made";
    EXPECT_EQ(readWholeFile(dir.at("game/save2/forest.map")), "1,\n");
    // A copy drops what its target held, and here that would be the source itself.
    EXPECT_FALSE(copySlotIntoUse(2, 2));
}

TEST_F(SaveSlotsTest, APlayerOnAnotherPlayersSlotSeesTheOtherSlotsAsTheyAreAndKeepsNothing) {
    save(1, "forest");
    save(2, "cave");
    dir.write("game/slots.ini", "last=2\n");
    // The claim is for an installed game, so this has to be in place before slot 2 is chosen and
    // its claim meets the lock below.
    dir.write("game/game.ini", "[general]\ninitial_zone=forest\n");
    // Another player holds slot 2.
    FolderLock other = FolderLock::take(dir.at("game/save2"), false);
    ASSERT_EQ(other.state(), LockState::Held);
    // Choosing the held slot prints the message about the other player, which is not checked here.
    testing::internal::CaptureStderr();
    useSaveSlot(2);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(savesElsewhere());
    EXPECT_EQ(slotSummary(1).state, SlotState::Saved) << "slot 1 is the user's, not an empty scratch one";
    EXPECT_EQ(slotSummary(2).state, SlotState::Saved);
    // Slots 1 and 2 count as taken from their real folders, even while this player's own saves go
    // elsewhere.
    EXPECT_EQ(firstEmptySlot(), std::optional<int>(3));
    EXPECT_EQ(lastUsedSlot(), 2);
    // Refused although slot 2 is the one this player has chosen; the two reads below show that
    // neither its save nor slots.ini has changed.
    EXPECT_FALSE(copySlotIntoUse(1, 2)) << "nothing is written into the slot the other player holds";
    EXPECT_EQ(readWholeFile(dir.at("game/save2/save.ini")), "[general]\nzone=\"cave\"\n");
    EXPECT_EQ(readWholeFile(dir.at("game/slots.ini")), "last=2\n");
}

}  // namespace
