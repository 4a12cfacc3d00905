// The check of a game's pictures as real art comes: sheets with margin and
// spacing, cut-outs in pixels, heroes drawn in frames wider than 16 pixels and
// portraits too large for their text boxes, each a single mistake made in the
// clean game, found with its file, line and severity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checked_game.h"
#include "text.h"

namespace {

// A picture a case adds to the game's "images".
struct ExtraPicture {
    // The file's name below images/, as an <image> or <portrait> of the changed objects.xml gives
    // it.
    const char* name;
    int w, h;
};

// One game made from the clean one by a change of objects.xml and added
// pictures, and the finding expected (none when `where` is empty).
struct ArtCase {
    const char* name;
    // Only its first occurrence is replaced, and a text that is not found fails the case.
    const char* from;  // the text of objects.xml replaced
    const char* to;
    // Pictures of the clean game, such as the 32 x 16 tiles.png, need no entry here.
    std::vector<ExtraPicture> pictures;
    // With "" the search for a finding is skipped, but the summary and the status are still
    // compared.
    const char* where;     // expected "FILE:LINE"; "" for a clean game
    const char* severity;  // "error" or "warning"
    const char* words;     // a part of the message
    // These counts cover the whole report, so a second finding needs its place here even though
    // only one is searched for. Any error also changes the status expected.
    int errors = 0;
    int warnings = 0;
};

const char* const kFloorImage = R"(<image x="0" y="0">tiles.png</image>)";

// Sizes follow from 16-pixel tiles. With margin 1 and spacing 1, two tiles take 1+16+1+16+1 = 35
// pixels, so a sheet 36 wide leaves 1 over. With margin 2 and spacing 2, 2+16+2+16 = 36 is
// accepted without a margin at the far side. On tiles.png, spacing 1 leaves room for one tile, as
// two need 33 of its 32 pixels. The cut-out at px=20 would end at 36, also past 32. A picture of
// 40 x 20 holds 2 x 1 tiles, with 8 and 4 pixels left over.
const ArtCase kCases[] = {
    {"SheetWithMarginAndSpacingThatFits", kFloorImage, R"(<image x="1" y="0" margin="1" spacing="1">gaps.png</image>)",
     {{"gaps.png", 35, 18}}, "", "", "", 0, 0},
    {"SheetWithMarginOnOneSideOnly", kFloorImage, R"(<image x="1" y="1" margin="2" spacing="2">gaps.png</image>)",
     {{"gaps.png", 36, 36}}, "", "", "", 0, 0},
    {"PixelCutOutOnTheSheet", kFloorImage, R"(<image px="8" py="0" pw="16" ph="16">tiles.png</image>)", {}, "", "",
     "", 0, 0},
    {"PortraitThatFits", "<name>Hero</name>", "<name>Hero</name><portrait>face.png</portrait>",
     {{"face.png", 110, 140}}, "", "", "", 0, 0},
    {"SheetPastItsGrid", kFloorImage, R"(<image x="1" y="0" margin="1" spacing="1">gaps.png</image>)",
     {{"gaps.png", 36, 18}}, "objects.xml:3", "warning",
     "the sheet \"gaps.png\" is 36 x 18 pixels: its 16-pixel tiles with margin 1 and spacing 1 do not fill it "
     "(1 pixel across left over)",
     0, 1},
    {"SheetNotOfWholeTiles", kFloorImage, R"(<image x="0" y="0">wide.png</image>)", {{"wide.png", 40, 20}},
     "objects.xml:3", "warning", "do not fill it (8 pixels across and 4 pixels down left over)", 0, 1},
    {"CutOutPastTheSheetWithSpacing", kFloorImage, R"(<image x="1" y="0" spacing="1">tiles.png</image>)", {},
     "objects.xml:3", "error", "the cut-out (tiles 1,0, 1 wide, 1 high) lies outside the sheet \"tiles.png\", which is "
     "1 x 1 tiles", 1, 1},
    {"PixelCutOutPastTheSheet", kFloorImage, R"(<image px="20" py="0">tiles.png</image>)", {}, "objects.xml:3",
     "error", "the cut-out (pixels 20,0, 16 x 16) lies outside the sheet \"tiles.png\", which is 32 x 16 pixels", 1,
     0},
    {"PixelWidthNotWholeFrames", kFloorImage, R"(<image px="0" py="0" pw="24">tiles.png</image>)", {},
     "objects.xml:3", "warning", "image pw=24 is not a whole number of 16-pixel frames", 0, 1},
    {"NegativeMargin", kFloorImage, R"(<image x="0" y="0" margin="-2">tiles.png</image>)", {}, "objects.xml:3",
     "warning", "image margin=-2 is taken as 0", 0, 1},
    {"NegativePixelWidth", kFloorImage, R"(<image px="0" pw="-16">tiles.png</image>)", {}, "objects.xml:3",
     "warning", "image pw=-16 is taken as 16", 0, 1},
    {"MarginOfAWholeFile", kFloorImage, R"(<image margin="1">tiles.png</image>)", {}, "objects.xml:3", "warning",
     "image margin is not read without x", 0, 1},
    {"GridAttributesBesidePixels", kFloorImage, R"(<image px="0" spacing="1">tiles.png</image>)", {},
     "objects.xml:3", "warning", "image spacing is not read beside px", 0, 1},
    {"MarginNotANumber", kFloorImage, R"(<image x="0" y="0" margin="0px">tiles.png</image>)", {}, "objects.xml:3",
     "warning", "margin=\"0px\" of <image> is not a whole number: the player reads 0", 0, 1},
    {"HeroOfWideFrames", "<image>hero.png</image>", "<image>big_hero.png</image>", {{"big_hero.png", 64, 128}},
     "objects.xml:5", "warning", "as if its frames were 32 x 32", 0, 1},
    {"PortraitTooLarge", "<name>Hero</name>", "<name>Hero</name><portrait>face.png</portrait>",
     {{"face.png", 200, 32}}, "objects.xml:5", "warning",
     "the portrait \"face.png\" of object 3 is 200 x 32 pixels: the text box of action 2 (line 4 of actions.xml, "
     "240 x 160) has room for 110 x 140 beside its text, so it is shown clipped to 110 x 32", 0, 1},
    {"PortraitMissing", "<name>Hero</name>", "<name>Hero</name><portrait>gone.png</portrait>", {}, "objects.xml:5",
     "error", "portrait \"images/gone.png\" is missing", 1, 0},
    {"PortraitWithoutFile", "<name>Hero</name>", "<name>Hero</name><portrait/>", {}, "objects.xml:5", "error",
     "<portrait> names no file", 1, 0},
    {"HugeGaps", kFloorImage, R"(<image x="0" y="0" margin="2147483647" spacing="2147483647">tiles.png</image>)", {},
     "objects.xml:3", "error", "lies outside the sheet", 1, 1},
};

// The PNG bytes of a w x h picture.
std::string pictureBytes(int w, int h) {
    // Nothing is drawn on the surface, since the cases depend on the picture's size alone. The
    // masks give it 8 bits each of red, green, blue and alpha.
    SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    std::string bytes;
    // Without a surface the result stays empty; no assertion is made here.
    if (picture) encodePng(picture.get(), bytes);
    return bytes;
}

}  // namespace

TEST(ArtCheck, EachMistakeOfTheArtIsFoundWithItsFileLineAndSeverity) {
    for (const ArtCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, so no change carries over to the next.
        const std::string original = cleanGame()["objects.xml"];
        const std::string changed = replaced(original, c.from, c.to);
        // replaced() returns the text as it was when `from` is not in it. Without this line, a
        // case whose text no longer matches objects.xml would test the clean game.
        ASSERT_NE(changed, original);
        const CheckedGame game(std::map<std::string, std::string>{{"objects.xml", changed}});
        // The constructor has already written the game's own files, so the pictures are added
        // afterwards, but before the check reads the folder.
        for (const ExtraPicture& picture : c.pictures) game.write("images/" + std::string(picture.name),
                                                                  pictureBytes(picture.w, picture.h));
        int status = -1;
        const std::string report = game.check(status);
        // Gives the plural for any count but 1, for example ": 1 error, 0 warnings".
        const std::string summary = game.path() + formatText(": %d error%s, %d warning%s\n", c.errors,
                                                             c.errors == 1 ? "" : "s", c.warnings,
                                                             c.warnings == 1 ? "" : "s");
        // Both sizes are unsigned: for a shorter report the subtraction below would wrap around
        // and substr would throw instead of showing the report.
        ASSERT_GE(report.size(), summary.size()) << report;
        EXPECT_EQ(report.substr(report.size() - summary.size()), summary) << report;
        // Warnings alone leave the status at kCheckClean; it takes an error to change it.
        EXPECT_EQ(status, c.errors > 0 ? kCheckErrors : kCheckClean) << report;
        // A clean case is settled by now, as its summary of 0 errors and 0 warnings leaves no room
        // for a finding.
        if (std::string(c.where).empty()) continue;
        // The severity is part of the text searched for. CutOutPastTheSheetWithSpacing expects an
        // error and a warning, and this picks out the error.
        const std::string expected = game.path() + "/" + c.where + ": " + c.severity + ": ";
        const std::size_t at = report.find(expected);
        ASSERT_NE(at, std::string::npos) << report;
        // Cut at the line's end, so that the words must belong to this finding and cannot be met
        // by a later one.
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(line.find(c.words), std::string::npos) << line;
    }
}
