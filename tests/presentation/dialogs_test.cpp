// The title menu, the new-game confirmation and the exit dialog.
#include <filesystem>
#include <stdexcept>

#include "dialog_frame.h"
#include "entity_files.h"
#include "font_text.h"
#include "game_hooks.h"
#include "leave_status.h"
#include "screen_fixture.h"
#include "save_slots.h"
#include "screens.h"
#include "session_state.h"
#include "test_files.h"

namespace {

TEST(DialogSelection, UpThenDownInOnePassWrapsAroundBothEnds) {
    struct Case {
        int from;
        bool up, down;
        int expected;
    };
    // With two choices, the count when none is given, Up and Down both lead from 1 to 2. With both
    // keys in one pass the moves cancel out: from 1, Up wraps to 2 and Down wraps back to 1.
    const Case cases[] = {
        {1, false, false, 1}, {1, true, false, 2}, {2, true, false, 1}, {1, false, true, 2},
        {2, false, true, 1},  {1, true, true, 1},  {2, true, true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveDialogSelection(c.from, c.up, c.down), c.expected)
            << "from " << c.from << " up " << c.up << " down " << c.down;
    }
}

TEST(DialogSelection, LongerMenusWrapAroundTheirOwnCount) {
    // The wrap follows the count given: Up from 1 lands on 4 and Down from 4 on 1, while Down from
    // 2 is a plain step to 3.
    EXPECT_EQ(moveDialogSelection(1, true, false, 4), 4);
    EXPECT_EQ(moveDialogSelection(4, false, true, 4), 1);
    EXPECT_EQ(moveDialogSelection(2, false, true, 4), 3);
}

// Gives each test the exit dialog's texts and a scratch game folder whose first slot already holds
// a save. That save decides the title menu's shape: Continue is then the first choice and New game
// the second, so tests reach New game with one Down.
class DialogTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        session.exitMessage = "Exit current game?";
        session.exitNo = "No";
        session.exitYes = "Yes";
        session.GameDir = dir.path();
        saveFile = dir.write("save/save.ini", "[hero]\nx=1\n");
    }

    ScratchDir dir;
    std::string saveFile;
};

TEST_F(DialogTest, ExitDialogFirstUseDeclinesAtOnce) {
    script({{SDLK_RETURN}});
    // A menu request is pending when the dialog opens, so the check on the flags below would
    // notice if it were not cleared.
    session.inputMenu = 1;
    EXPECT_NO_THROW(showExitDialog());
    EXPECT_EQ(presented_, 1u);
    EXPECT_EQ(session.inputUse + session.inputMenu + session.inputInventory + session.inputUp, 0);
    EXPECT_EQ(pixel(session.gameSurface.get(), 160, 120), 0u);
}

TEST_F(DialogTest, ExitDialogDrawsPanelSeparatorAndTextOverTheFrame) {
    SDL_FillRect(session.gameSurface.get(), nullptr, 0xff0000);
    session.fontBackground = RgbaColor{0, 0, 255, 255};
    session.fontColor = SDL_Color{255, 255, 255, 0};
    const int h = TTF_FontHeight(session.gameFont.get());
    bool checked = false;
    // The frame has to be examined while it is presented, since the dialog leaves the surface
    // black when it closes. The flag `checked` shows that the hook ran at all.
    onPresent = [&](size_t) {
        SDL_Surface* frame = session.gameSurface.get();
        EXPECT_EQ(pixel(frame, 5, 5), 0xff0000u);        // outside the panel: the snapshot
        EXPECT_EQ(pixel(frame, 300, 200), 0x0000ffu);    // inside: the panel colour
        // The header starts at y = 10 and is one font height tall, so the separator lies on the
        // first row beneath it.
        EXPECT_EQ(pixel(frame, 300, h + 10), 0xffffffu);  // the separator
        int inked = 0;
        for (int y = 10; y < 10 + h; ++y)
            for (int x = 20; x < 120; ++x) inked += pixel(frame, x, y) != 0x0000ffu;
        EXPECT_GT(inked, 20) << "the header is drawn";
        checked = true;
    };
    script({{SDLK_RETURN}});
    showExitDialog();
    EXPECT_TRUE(checked);
}

// Returns the rightmost column that differs from black, or -1.
int rightmostInk(SDL_Surface* surface) {
    for (int x = surface->w - 1; x >= 0; --x)
        for (int y = 0; y < surface->h; ++y)
            if (ScreenTest::pixel(surface, x, y) != 0) return x;
    return -1;
}

TEST_F(DialogTest, TextLineIsDrawnTwiceOnePixelApartOnlyForHighlightOne) {
    struct Case {
        const char* text;
        int highlight;
        int extra;  // columns beyond the plain drawing
    };
    const Case cases[] = {{"No", 0, 0}, {"No", 1, 1}, {"No", 2, 0}, {"Caf\xc3\xa9", 1, 1}};
    for (const Case& c : cases) {
        SDL_FillRect(session.gameSurface.get(), nullptr, 0);
        // The plain drawing is measured anew for each text, so the expected column follows from
        // the font in use and not from a fixed number.
        drawTextLine(c.text, 20, 30, 0);
        const int plain = rightmostInk(session.gameSurface.get());
        SDL_FillRect(session.gameSurface.get(), nullptr, 0);
        drawTextLine(c.text, 20, 30, c.highlight);
        // Without this check a drawing that left no ink would give -1 both times and pass the rows
        // with 0 extra columns.
        EXPECT_GT(plain, 20) << c.text;
        EXPECT_EQ(rightmostInk(session.gameSurface.get()), plain + c.extra) << c.text << " " << c.highlight;
    }
    SDL_FillRect(session.gameSurface.get(), nullptr, 0);
    drawTextLine("", 20, 30, 1);
    EXPECT_EQ(rightmostInk(session.gameSurface.get()), -1) << "an empty text draws nothing";
}

TEST_F(DialogTest, ExitDialogYesEndsThePlayer) {
    GTEST_FLAG_SET(death_test_style, "fast");
    script({{SDLK_DOWN}, {SDLK_RETURN}});
    // The fast style forks and runs the statement in the child at once, so the child has the
    // fixture's surface, texts and script as they stand here. The exit ends only the child, and
    // the empty pattern accepts whatever it prints.
    EXPECT_EXIT(showExitDialog(), ::testing::ExitedWithCode(kLeaveStatus), "");
}

TEST_F(DialogTest, UpWrapsToTheSecondChoice) {
    GTEST_FLAG_SET(death_test_style, "fast");
    script({{SDLK_UP}, {SDLK_RETURN}});
    EXPECT_EXIT(showExitDialog(), ::testing::ExitedWithCode(kLeaveStatus), "");
}

TEST_F(DialogTest, DownPastTheSecondChoiceWrapsToTheFirst) {
    // The selection goes 1, 2, 1 and Return takes No. Were it to stop at 2, Return would take Yes
    // and end the test process.
    script({{SDLK_DOWN}, {SDLK_DOWN}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showExitDialog());
    EXPECT_EQ(presented_, 3u);
}

TEST_F(DialogTest, EmptyTextsAndNoFontDrawNothingAndStillNavigate) {
    session.exitMessage.clear();
    session.exitNo.clear();
    session.exitYes.clear();
    script({{SDLK_DOWN}, {SDLK_DOWN}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showExitDialog());
    session.gameFont.reset();
    session.debugEnabled = 1;
    ::testing::internal::CaptureStdout();
    script({{SDLK_UP}, {SDLK_UP}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showExitDialog());
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Three and not six: the count covers the second script alone.
    EXPECT_EQ(presented_, 3u);
    // The missing font is told once for the dialog, not on each pass. The two Up keys select 2 and
    // then, by wrapping, 1 again.
    EXPECT_EQ(log,
              "dialog: no font, its texts are not drawn\n"
              "dialog: choice 1 \"\" of \"\"\n"
              "dialog: choice 2 \"\" of \"\"\n"
              "dialog: choice 1 \"\" of \"\"\n"
              "dialog: choice 1 used\n");
}

// Texts of game.ini may be of any length: one word of 5 MiB overflowed the stack
// inside SDL_ttf. It is measured and drawn as its first kMaxFontTextBytes.
TEST_F(DialogTest, AnEnormousWordIsMeasuredAndDrawnCut) {
    TTF_Font* font = session.gameFont.get();
    const std::string piece(kMaxFontTextBytes, 'w');
    EXPECT_EQ(panelTextWidth(font, enormousWord()), panelTextWidth(font, piece));
    // Guards the comparison above, which two widths of 0 would also satisfy.
    EXPECT_GT(panelTextWidth(font, piece), 0);
    EXPECT_EQ(textHeight(enormousWord()), textHeight(piece));
    session.exitMessage = enormousWord();
    session.exitYes = enormousWord();
    // Return takes No, the one short text, so the dialog returns normally.
    script({{SDLK_RETURN}});
    EXPECT_NO_THROW(showExitDialog());
    EXPECT_EQ(presented_, 1u);
}

TEST_F(DialogTest, TheDebugLogNamesEachSelectedChoiceAndTheUsedOne) {
    session.debugEnabled = 1;
    ::testing::internal::CaptureStdout();
    // Five passes give four lines: the opening choice, one for each move and one for the use. The
    // empty pass after Down is where a log written on every pass would show a repeat.
    script({{}, {SDLK_DOWN}, {}, {SDLK_UP}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showExitDialog());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log,
              "dialog: choice 1 \"No\" of \"Exit current game?\"\n"
              "dialog: choice 2 \"Yes\" of \"Exit current game?\"\n"
              "dialog: choice 1 \"No\" of \"Exit current game?\"\n"
              "dialog: choice 1 used\n")
        << "passes without a key say nothing";
}

TEST_F(DialogTest, ContinueLeavesTheTitleWithTheSaveKept) {
    script({{SDLK_RETURN}});
    EXPECT_NO_THROW(showTitleScreen());
    EXPECT_EQ(presented_, 1u);
    EXPECT_TRUE(std::filesystem::exists(saveFile));
}

TEST_F(DialogTest, GoingBackFromNewGameKeepsTheSaveAndTheSelection) {
    // With every slot full, "New game" asks which slot to replace, then confirms.
    // Passes of the title (T), the slot list (L) and the confirmation (C), in order:
    // T0 down to "New game"; T1 use opens L0 (no key); L1 use takes slot 1 and
    // opens C0 (no key); C1 "No, go back" returns to T1's present; T2 use again
    // (still "New game") opens L0' and L1' takes slot 1 again, C0' (no key); C1'
    // down; C2' use deletes the save and T2 presents once more.
    dir.write("save2/save.ini", "[hero]\nx=2\n");
    // Slots 1 to 3 now all hold a save, which leaves New game no empty slot to take.
    dir.write("save3/save.ini", "[hero]\nx=3\n");
    std::vector<bool> saveExists;
    onPresent = [&](size_t) { saveExists.push_back(std::filesystem::exists(saveFile)); };
    session.debugEnabled = 1;
    ::testing::internal::CaptureStdout();
    // The second Return on the title has no Down before it: it reaches New game only because the
    // menu kept its selection after the refusal.
    script({{SDLK_DOWN}, {SDLK_RETURN}, {}, {SDLK_RETURN}, {}, {SDLK_RETURN}, {SDLK_RETURN}, {},
            {SDLK_RETURN}, {}, {SDLK_DOWN}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showTitleScreen());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(saveFile)) << log;
    EXPECT_TRUE(std::filesystem::exists(dir.at("save")));
    EXPECT_TRUE(std::filesystem::exists(dir.at("save2/save.ini")));
    EXPECT_TRUE(std::filesystem::exists(dir.at("save3/save.ini")));
    EXPECT_NE(log.find("save removed\n"), std::string::npos);
    EXPECT_EQ(log.find("save removed\n"), log.rfind("save removed\n")) << "deleted once, after the second ask";
    EXPECT_EQ(pixel(session.gameSurface.get(), 160, 120), 0u);
}

TEST_F(DialogTest, NewGameTakesAnEmptySlotWithoutAsking) {
    session.debugEnabled = 1;
    ::testing::internal::CaptureStdout();
    // Slot 1 is taken by the fixture's save, so the first empty one is 2, and the title ends with
    // no slot list or confirmation in between.
    script({{SDLK_DOWN}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showTitleScreen());
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(saveFile)) << "slot 1 keeps its game";
    EXPECT_EQ(currentSaveSlot(), 2);
    EXPECT_NE(log.find("slots: new game in slot 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("Really start new game?"), std::string::npos) << log;
    // Makes slot 1 current again, so that the choice of slot 2 does not outlast the test. A failed
    // EXPECT does not return, so this line is reached even then.
    useSaveSlot(1);
}

TEST_F(DialogTest, WithoutASaveNewGameIsFirstAndContinueIsNotOffered) {
    std::filesystem::remove(saveFile);
    session.debugEnabled = 1;
    ::testing::internal::CaptureStdout();
    script({{SDLK_RETURN}});
    EXPECT_NO_THROW(showTitleScreen());
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Choices are numbered by what is offered: New game, second when a save exists, is number 1
    // here, so a lone Return takes it.
    EXPECT_NE(log.find("dialog: choice 1 \"New game\""), std::string::npos) << log;
    EXPECT_EQ(log.find("Continue"), std::string::npos) << log;
    EXPECT_EQ(currentSaveSlot(), 1) << "the first empty slot";
}

TEST_F(DialogTest, ContinueTakesTheLastUsedSlot) {
    dir.write("save2/save.ini", "[hero]\nx=2\n");
    // Slots 1 and 2 both hold a save, so it is this entry, not the order of the slots, that sends
    // Continue to 2.
    dir.write("slots.ini", "last=2\n");
    script({{SDLK_RETURN}});
    EXPECT_NO_THROW(showTitleScreen());
    EXPECT_EQ(currentSaveSlot(), 2);
    EXPECT_TRUE(std::filesystem::exists(saveFile));
    useSaveSlot(1);
}

TEST_F(DialogTest, ConfirmationNoReturnsZeroAndYesDeletes) {
    script({{SDLK_RETURN}});
    EXPECT_EQ(confirmNewGame(), 0);
    EXPECT_EQ(presented_, 0u) << "a decision ends the confirmation before presenting";
    EXPECT_TRUE(std::filesystem::exists(saveFile));
    // Up wraps from No to Yes. The confirmation deletes the file itself, so the save is already
    // gone when it returns 1.
    script({{SDLK_UP}, {SDLK_RETURN}});
    EXPECT_EQ(confirmNewGame(), 1);
    EXPECT_FALSE(std::filesystem::exists(saveFile));
    EXPECT_EQ(session.inputUse, 0);
}

TEST_F(DialogTest, TitleWithoutPictureDrawsTheMenuOverTheCurrentFrame) {
    SDL_FillRect(session.gameSurface.get(), nullptr, 0x00ff00);
    bool checked = false;
    onPresent = [&](size_t) {
        // A pixel near the corner, outside the menu, keeps the green painted before: without a
        // picture the frame is not cleared first.
        EXPECT_EQ(pixel(session.gameSurface.get(), 3, 3), 0x00ff00u);
        checked = true;
    };
    script({{SDLK_RETURN}});
    showTitleScreen();
    EXPECT_TRUE(checked);
}

// Thrown by the exit hook: the player would end there.
struct PlayerLeft : std::runtime_error {
    // Throwing unwinds out of the menu into the test, so leaving can be checked without the child
    // process that the exit dialog's Yes needs.
    PlayerLeft() : std::runtime_error("the player ended") {}
};

TEST_F(DialogTest, EscapeInTheExitDialogIsNo) {
    // Down selects Yes first, so Escape is shown to mean No whatever is selected. If it used the
    // selection, the player would end here.
    script({{SDLK_DOWN}, {SDLK_ESCAPE}});
    EXPECT_NO_THROW(showExitDialog());
    EXPECT_EQ(session.inputMenu + session.inputInventory, 0);
}

TEST_F(DialogTest, EscapeInTheConfirmationGoesBackAndKeepsTheSave) {
    // With Yes selected, an Escape that counted as use would return 1 and delete the save.
    script({{SDLK_DOWN}, {SDLK_ESCAPE}});
    EXPECT_EQ(confirmNewGame(), 0);
    EXPECT_TRUE(std::filesystem::exists(saveFile));
}

TEST_F(DialogTest, EscapeInTheTitleMenuLeavesThePlayer) {
    gameHooks().exitGame = [](const std::optional<std::string>&) { throw PlayerLeft(); };
    script({{SDLK_ESCAPE}});
    EXPECT_THROW(showTitleScreen(), PlayerLeft);
}

TEST_F(DialogTest, EscapeInTheConfirmationReturnsToTheTitleMenu) {
    // New game, then Escape in the confirmation, then Continue.
    script({{SDLK_DOWN}, {SDLK_RETURN}, {SDLK_ESCAPE}, {SDLK_UP}, {SDLK_RETURN}});
    EXPECT_NO_THROW(showTitleScreen());
    EXPECT_TRUE(std::filesystem::exists(saveFile));
}

}  // namespace
