// Tests of the object catalogue: the table built from "objects.xml", the
// pictures and cut-outs, and the fallbacks for broken or hostile files.
#include "object_catalogue.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "session_fixture.h"
#include "session_state.h"
#include "test_files.h"
#include "test_pictures.h"

namespace {

using Rgba = std::tuple<int, int, int, int>;

// Alpha of a sheet pixel with an alpha channel: varies, never fully clear or fully opaque.
int sheetAlpha(int x, int y) {
    // For pixels on a sheet the result runs from 20 to 219, so an alpha of 0 or 255 found in a
    // picture cannot be a sheet pixel copied unchanged. Pixel (5, 7) gets 20 + (35 + 21) % 200 =
    // 76.
    return 20 + (x * 7 + y * 3) % 200;
}

// Colour of sheet pixel (x, y): red and green tell where it came from.
Rgba sheetPixel(int x, int y, bool withAlpha) {
    // The mask makes the colours repeat past 255. The sheets written in these tests are at most
    // 128 x 96, so on them two different pixels never share a colour and a cut-out shifted by one
    // pixel is noticed. Without alpha the expected value is 255, which is also what pixelAt reads
    // from a surface that has no alpha channel.
    return Rgba{x & 0xff, y & 0xff, 0x80, withAlpha ? sheetAlpha(x, y) : 255};
}

// Returns a PNG file of sheetPixel colours: RGBA with alpha, or RGB without.
std::string sheetPng(int width, int height, bool withAlpha) {
    TestPng kind;
    kind.width = width;
    kind.height = height;
    kind.colourType = withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    // The rows start empty and grow to 3 bytes a pixel, or 4 with alpha. That count has to agree
    // with the colourType chosen above, so the two uses of withAlpha must change together.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b, a] = sheetPixel(x, y, withAlpha);
            rows[y].insert(rows[y].end(), {png_byte(r), png_byte(g), png_byte(b)});
            if (withAlpha) rows[y].push_back(png_byte(a));
        }
    }
    return encodeTestPng(kind, std::move(rows));
}

// Reads pixel (x, y) of a 32-bit surface as red, green, blue, alpha.
Rgba pixelAt(SDL_Surface* surface, int x, int y) {
    // SDL asks for a surface to be locked while its pixels are read directly. The row is found in
    // bytes through pitch, which may be larger than 4 * w because rows can be padded; only within
    // the row is the address stepped in 32-bit pixels.
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // SDL reports alpha 255 for a format without an alpha mask, so opaque pictures can be compared
    // with the same four-part colours as those with alpha.
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return Rgba{r, g, b, a};
}

// Expects `object` to be the empty object: nothing to show, say or do.
void expectEmpty(const ObjectDef& object) {
    // Name and description must have no value at all. An empty string would count as a value and
    // fail here, which is how a gap in the table is told from an object whose text is empty.
    EXPECT_FALSE(object.name);
    EXPECT_EQ(object.walkable, 0);
    EXPECT_FALSE(object.description);
    EXPECT_TRUE(object.uses.empty());
    EXPECT_EQ(object.image, nullptr);
    EXPECT_FALSE(object.ambientSound);
    EXPECT_EQ(object.ambientVolume, 0);
}

// Expects `picture`, cut from a sheet of sheetPixel colours with alpha, to be
// width x height, opaque unless taller than a tile, each pixel (x, y) the sheet
// pixel that source(x, y) names.
template <typename Source>
void expectCutOut(SDL_Surface* picture, int width, int height, Source source) {
    // A failed ASSERT returns from this helper only, not from the test that called it, so a caller
    // looping over cases goes on to its next one. The size is checked before any pixel is read,
    // because the loop below trusts width and height to stay inside the surface.
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(std::make_tuple(picture->w, picture->h), std::make_tuple(width, height));
    // Cut-outs of at most 16 pixels in height, one tile, are expected without an alpha channel,
    // and taller ones with it: h="2" gives 32 rows and keeps alpha, while ph="9" gives 9 rows and
    // does not.
    const bool tall = height > 16;
    EXPECT_EQ(picture->format->Amask != 0, tall);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [sheetX, sheetY] = source(x, y);
            Rgba expected = sheetPixel(sheetX, sheetY, true);
            // For an opaque picture only the alpha changes: red, green and blue must still be the
            // sheet's own values, not values blended with some background.
            if (!tall) std::get<3>(expected) = 255;
            // ASSERT rather than EXPECT stops at the first wrong pixel, where a shifted picture
            // would otherwise report hundreds of failures.
            ASSERT_EQ(pixelAt(picture, x, y), expected) << "at " << x << "," << y;
        }
    }
}

// Counts the lines of a captured output.
int lineCount(const std::string& text) {
    // Counts newline characters, so text after the last newline adds nothing and an empty string
    // gives 0. A single error message must therefore end in a newline to count as one line.
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// A game folder, a 320 x 240 video mode in 32 bits and a gameSurface without alpha.
class ObjectCatalogueTest : public SessionTest {
protected:
    // The base class prepares the session before this method fills in its surface and folder. When
    // one of the assertions fails, GoogleTest skips the body of the test, so no test runs without
    // a video mode.
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        // The masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the final 0 is
        // the alpha mask and means no alpha channel. The reset hands the new surface to the
        // session, which then owns it.
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
        session.GameDir = dir.path();
    }
    // Undoes SetUp in reverse: the session's teardown runs while SDL is still up, and SDL_Quit
    // comes last, so a surface released by the base class is never released after SDL has shut
    // down.
    void TearDown() override {
        SessionTest::TearDown();
        SDL_Quit();
    }

    // Writes "objects.xml" with these objects inside a root element and loads it.
    void loadObjects(const std::string& objects) {
        dir.write("objects.xml", "<objects>\n" + objects + "\n</objects>\n");
        loadObjectCatalogue();
    }
    // Writes a picture sheet of sheetPixel colours into "images".
    void writeSheet(const std::string& name, int width, int height, bool withAlpha) {
        dir.write("images/" + name, sheetPng(width, height, withAlpha));
    }
    // Loads a catalogue whose object 1 has this "image" element; returns its picture.
    SDL_Surface* pictureOf(const std::string& imageElement) {
        loadObjects("<object id=\"1\"><name>pictured</name>" + imageElement + "</object>");
        // Object 1 gives a table of two entries, with the gap at id 0. These checks are EXPECT
        // because GoogleTest allows ASSERT only in functions that return void.
        EXPECT_EQ(session.objects.size(), 2u);
        EXPECT_EQ(objectFor(1).name, "pictured");
        // The pointer is borrowed from the object table. The caller must not free it, and must
        // finish with it before the next load replaces the table; to compare two loads, copy the
        // pixels first.
        return objectFor(1).image.get();
    }

    // GoogleTest builds a new fixture object for each test, and this member exists before SetUp
    // runs, which needs its path for GameDir.
    ScratchDir dir;
};

TEST_F(ObjectCatalogueTest, TableReachesTheLargestIdAndLeavesGapsEmpty) {
    // The ids arrive as 0, 7, 1, so the table must grow to the largest id seen, 7 + 1 = 8 entries,
    // and still take a smaller id afterwards without shrinking or moving the others.
    loadObjects(R"(<object id="0"><name>zero</name></object>
                   <object id="7"><name>seven</name><walkable/></object>
                   <object id="1"><name>one</name></object>)");
    ASSERT_EQ(session.objects.size(), 8u);
    EXPECT_EQ(session.objects[0].name, "zero");
    EXPECT_EQ(session.objects[1].name, "one");
    EXPECT_EQ(session.objects[7].name, "seven");
    EXPECT_EQ(session.objects[7].walkable, 1);
    for (int id = 2; id <= 6; ++id) {
        SCOPED_TRACE(id);
        expectEmpty(session.objects[static_cast<size_t>(id)]);
    }
}

TEST_F(ObjectCatalogueTest, ObjectWithoutIdIsObjectZero) {
    // A missing id attribute reads as 0, so the table has exactly one entry and the name lands in
    // it.
    loadObjects("<object><name>no id</name></object>");
    ASSERT_EQ(session.objects.size(), 1u);
    EXPECT_EQ(session.objects[0].name, "no id");
}

TEST_F(ObjectCatalogueTest, RepeatedIdReplacesTheWholeEarlierDefinition) {
    writeSheet("tiles.png", 32, 32, false);
    // The second definition sets nothing but a description, while the first fills the other
    // fields. Any field that were merged instead of replaced would show up below as a leftover: a
    // volume of 9, a use rule or a picture.
    loadObjects(R"(<object id="2"><name>first</name><walkable/><use action="1"/>
                     <ambient vol="9">hum.wav</ambient><image>tiles.png</image></object>
                   <object id="2"><description>second</description></object>)");
    ASSERT_EQ(session.objects.size(), 3u);
    const ObjectDef& object = session.objects[2];
    EXPECT_EQ(object.description, "second");
    EXPECT_FALSE(object.name);
    EXPECT_EQ(object.walkable, 0);
    EXPECT_TRUE(object.uses.empty());
    EXPECT_FALSE(object.ambientSound);
    EXPECT_EQ(object.ambientVolume, 0);
    EXPECT_EQ(object.image, nullptr);
}

TEST_F(ObjectCatalogueTest, ReadsEveryTextFieldWithEntitiesReplacedAndAtAnyLength) {
    const std::string longDescription(20000, 'd');
    // Both kinds of reference are covered: named ones such as &amp; and the numeric &#46;, which
    // is a full stop, so "sea&#46;ogg" must come out as "sea.ogg". The description of 20000
    // characters would reveal a fixed-size buffer.
    loadObjects(R"(<object id="3"><name>Fish &amp; Chips &lt;hot&gt;</name>
                     <description>)" + longDescription + R"(</description>
                     <ambient vol="64">sea&#46;ogg</ambient></object>)");
    const ObjectDef& object = objectFor(3);
    EXPECT_EQ(object.name, "Fish & Chips <hot>");
    EXPECT_EQ(object.description, longDescription);
    EXPECT_EQ(object.ambientSound, "sea.ogg");
    EXPECT_EQ(object.ambientVolume, 64);
    EXPECT_EQ(object.walkable, 0);
}

TEST_F(ObjectCatalogueTest, UsesKeepDocumentOrderAndDropRulesWithoutAction) {
    loadObjects(R"(<object id="1">
                     <use action="10;11"/>
                     <use user="0" action="12"/>
                     <use user="5"/>
                     <use user="-1" action="13"/>
                     <use user="42" action=""/>
                   </object>)");
    const std::vector<UseRule>& uses = objectFor(1).uses;
    // Five elements give four rules. The one with user="5" has no action attribute and is dropped,
    // which moves the rule of user -1 up to index 2. An action that is present but empty is kept,
    // and a missing user counts as 0.
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(std::make_tuple(uses[0].user, uses[0].actionList), std::make_tuple(0, std::string("10;11")));
    EXPECT_EQ(std::make_tuple(uses[1].user, uses[1].actionList), std::make_tuple(0, std::string("12")));
    EXPECT_EQ(std::make_tuple(uses[2].user, uses[2].actionList), std::make_tuple(-1, std::string("13")));
    EXPECT_EQ(std::make_tuple(uses[3].user, uses[3].actionList), std::make_tuple(42, std::string("")));
}

TEST_F(ObjectCatalogueTest, LaterElementsReplaceEarlierOnes) {
    writeSheet("small.png", 16, 16, false);
    writeSheet("wide.png", 48, 16, false);
    // The second ambient element has no vol. The volume must fall back to 0 instead of keeping the
    // earlier 5, since a later element replaces the earlier one with its attributes and not just
    // its text.
    loadObjects(R"(<object id="1">
                     <name>old</name><description>old</description><ambient vol="5">old.wav</ambient>
                     <image>wide.png</image>
                     <name>new</name><description>new</description><ambient>new.wav</ambient>
                     <image>small.png</image>
                   </object>)");
    const ObjectDef& object = objectFor(1);
    EXPECT_EQ(object.name, "new");
    EXPECT_EQ(object.description, "new");
    EXPECT_EQ(object.ambientSound, "new.wav");
    EXPECT_EQ(object.ambientVolume, 0);
    ASSERT_NE(object.image, nullptr);
    EXPECT_EQ(object.image->w, 16);
}

TEST_F(ObjectCatalogueTest, ElementsWithoutTextGiveNoText) {
    // The empty <name/> follows a filled one and must clear it, so an element without text is not
    // the same as no element. The volume is read apart from the text: vol="3" survives although no
    // sound is named.
    loadObjects(R"(<object id="1"><name>kept</name><name/><description></description>
                     <ambient vol="3"/></object>)");
    const ObjectDef& object = objectFor(1);
    EXPECT_FALSE(object.name);
    EXPECT_FALSE(object.description);
    EXPECT_FALSE(object.ambientSound);
    EXPECT_EQ(object.ambientVolume, 3);
}

TEST_F(ObjectCatalogueTest, OnlyObjectElementsUnderTheRootCountAndNamesAreExact) {
    dir.write("objects.xml", R"(<?xml version="1.0"?>
<anything>
  <!-- <object id="20"/> -->
  some text
  <Object id="30"><name>wrong case</name></Object>
  <group><object id="40"><name>nested</name></object></group>
  <object id="2"><NAME>shout</NAME><Walkable/><name>right</name><extra>ignored</extra></object>
</anything>)");
    loadObjectCatalogue();
    // The size shows what was ignored. Had the commented, wrongly cased or nested object counted,
    // the table would have 21, 31 or 41 entries; with only id 2 it has 3. The root's own name does
    // not matter, as <anything> is accepted here.
    ASSERT_EQ(session.objects.size(), 3u);
    EXPECT_EQ(session.objects[2].name, "right");
    EXPECT_EQ(session.objects[2].walkable, 0);
}

TEST_F(ObjectCatalogueTest, WholePictureIsConvertedKeepingAlphaOnlyWhenTheFileHasIt) {
    // An image element without position attributes takes the file as it is. Here alpha depends on
    // the file alone and not on the height, unlike the rule for cut-outs.
    for (const bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha);
        writeSheet("whole.png", 48, 32, withAlpha);
        SDL_Surface* picture = pictureOf("<image>whole.png</image>");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::make_tuple(picture->w, picture->h), std::make_tuple(48, 32));
        EXPECT_EQ(picture->format->BitsPerPixel, 32);
        EXPECT_EQ(picture->format->Amask != 0, withAlpha);
        EXPECT_EQ(pixelAt(picture, 5, 7), sheetPixel(5, 7, withAlpha));
        // The last pixel of the 48 x 32 picture shows that the far edge was converted too.
        EXPECT_EQ(pixelAt(picture, 47, 31), sheetPixel(47, 31, withAlpha));
    }
}

TEST_F(ObjectCatalogueTest, CutOutTakesItsRectangleWithTheAlphaRule) {
    struct Case {
        const char* attributes;
        int left, top, width, height;
    };
    // Positions and sizes count tiles of 16 pixels: x="2" y="1" frames="4" starts at (32, 16) and
    // is 64 x 16. A missing x or y counts as 0 and a missing frames or h as 1. The last case ends
    // at row 80 + 16 = 96, exactly on the lower edge of the sheet.
    const Case cases[] = {
        {R"(x="2" y="1" frames="4")", 32, 16, 64, 16},
        {R"(x="2" y="1" frames="4" h="2")", 32, 16, 64, 32},
        {R"(x="0")", 0, 0, 16, 16},
        {R"(x="7" y="2" h="3")", 112, 32, 16, 48},
        {R"(x="1" y="5" frames="6" h="1")", 16, 80, 96, 16},
    };
    writeSheet("sheet.png", 128, 96, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        SDL_Surface* picture = pictureOf(std::string("<image ") + c.attributes + ">sheet.png</image>");
        expectCutOut(picture, c.width, c.height,
                     [&c](int x, int y) { return std::make_pair(c.left + x, c.top + y); });
    }
}

TEST_F(ObjectCatalogueTest, CutOutPartlyOffTheSheetCopiesOnlyWhatLiesOnIt) {
    struct Case {
        const char* attributes;
        int onSheetX, onSheetY;   // a picture pixel that shows the sheet...
        int sheetX, sheetY;       // ...and the sheet pixel it shows
        int emptyX, emptyY;       // a picture pixel beyond the sheet
    };
    // Each case is two tiles high, so its picture keeps an alpha channel and the part beyond the
    // sheet can be seen as clear. With x="-1" the first 16 columns lie left of the sheet, so
    // picture pixel (16, 0) shows sheet pixel (0, 0); with y="-1" picture row 20 shows sheet row
    // 4.
    const Case cases[] = {
        {R"(x="2" y="1" frames="2" h="2")", 0, 0, 32, 16, 16, 16},
        {R"(x="-1" y="0" frames="2" h="2")", 16, 0, 0, 0, 0, 0},
        {R"(x="0" y="-1" frames="1" h="2")", 3, 20, 3, 4, 3, 3},
    };
    writeSheet("sheet.png", 48, 32, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        SDL_Surface* picture = pictureOf(std::string("<image ") + c.attributes + ">sheet.png</image>");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(pixelAt(picture, c.onSheetX, c.onSheetY), sheetPixel(c.sheetX, c.sheetY, true));
        EXPECT_EQ(pixelAt(picture, c.emptyX, c.emptyY), Rgba(0, 0, 0, 0));
    }
}

TEST_F(ObjectCatalogueTest, HugeCutOutValuesStayWithinTheSheetsSize) {
    writeSheet("sheet.png", 40, 24, true);
    // The values cover a start far beyond either edge, sizes whose product with 16 does not fit in
    // 32 bits, and numbers that do not fit in 32 bits themselves.
    const char* cases[] = {
        R"(x="2000000000" y="2000000000" frames="2000000000" h="2000000000")",
        R"(x="-2000000000" y="-2000000000" frames="2000000000" h="2000000000")",
        R"(x="99999999999" y="0" frames="99999999999")",
        R"(x="0" y="0" frames="2000000000" h="2000000000")",
    };
    for (const char* attributes : cases) {
        SCOPED_TRACE(attributes);
        SDL_Surface* picture = pictureOf(std::string("<image ") + attributes + ">sheet.png</image>");
        ASSERT_NE(picture, nullptr);
        // A sheet of 40 x 24 holds 3 x 2 tiles once partial ones are counted, so 48 x 32 is the
        // largest picture allowed however many frames are asked for.
        EXPECT_LE(picture->w, 48);
        EXPECT_LE(picture->h, 32);
    }
    SDL_Surface* whole = pictureOf(R"(<image x="0" y="0" frames="2000000000" h="2000000000">sheet.png</image>)");
    ASSERT_NE(whole, nullptr);
    // The last sheet pixel lies inside a partial tile. It must still be present, which shows that
    // the limit rounds the sheet up to whole tiles and not down.
    EXPECT_EQ(pixelAt(whole, 39, 23), sheetPixel(39, 23, true));
}

TEST_F(ObjectCatalogueTest, FramesOrHeightOfZeroOrLessCountAsOne) {
    writeSheet("sheet.png", 64, 64, true);
    // Text that is not a number and an empty attribute are treated like zero or a negative number:
    // the size becomes one tile. The position still applies, so the first pixel shows sheet pixel
    // (16, 16), opaque because the picture is one tile high.
    for (const char* attributes : {R"(frames="0")", R"(frames="-3")", R"(h="0")", R"(h="-1")", R"(frames="abc")",
                                   R"(frames="" h="")"}) {
        SCOPED_TRACE(attributes);
        SDL_Surface* picture = pictureOf(std::string("<image x=\"1\" y=\"1\" ") + attributes + ">sheet.png</image>");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::make_tuple(picture->w, picture->h), std::make_tuple(16, 16));
        EXPECT_EQ(pixelAt(picture, 0, 0), Rgba(16, 16, 0x80, 255));
    }
}

TEST_F(ObjectCatalogueTest, EachSheetIsReadOncePerLoad) {
    struct Case {
        const char* images;  // one "image" element (or none) per object, in order
        int sheetReads;
    };
    // The count covers sheets, not objects: a, b, a is 2 reads. A missing sheet counts once and is
    // not tried again in the same load, so gone, a, gone is also 2. An image without a position is
    // a whole picture and not a sheet, which is why b.png adds nothing in the fifth case.
    const Case cases[] = {
        {R"(<image x="0">a.png</image>|<image x="1">a.png</image>|<image x="2">a.png</image>)", 1},
        {R"(<image x="0">a.png</image>|<image x="0">b.png</image>|<image x="1">a.png</image>)", 2},
        {R"(<image x="0">a.png</image>|<image x="0">b.png</image>|<image x="1">a.png</image>|<image x="1">b.png</image>)",
         2},
        {R"(<image x="0">gone.png</image>|<image x="1">a.png</image>|<image x="1">gone.png</image>)", 2},
        {R"(<image x="0">a.png</image>|<image>b.png</image>|<name>none</name>|<image x="1">a.png</image>)", 1},
        {R"(<image x="0">gone.png</image>|<image x="1">gone.png</image>)", 1},
    };
    writeSheet("a.png", 64, 16, true);
    writeSheet("b.png", 64, 16, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.images);
        std::string objects;
        std::string images = c.images;
        int id = 1;
        // Splits the text at each '|'. The last piece has no separator, so its end is the length
        // of the text and start becomes one more than that, which ends the loop. The ids count up
        // from 1 with the pieces.
        for (size_t start = 0; start <= images.size(); ++id) {
            size_t end = images.find('|', start);
            if (end == std::string::npos) end = images.size();
            objects += "<object id=\"" + std::to_string(id) + "\">" + images.substr(start, end - start) + "</object>";
            start = end + 1;
        }
        loadObjects(objects);
        // The expected numbers go down as well as up from case to case, so the counter must begin
        // anew with each load rather than add up over the test.
        EXPECT_EQ(objectSheetLoadCount(), c.sheetReads);
    }
    // The pictures of the run a, b, a still come from the right sheets.
    writeSheet("b.png", 64, 32, true);
    // Both sheets use the same colours, so colour alone cannot tell them apart. The new b.png is
    // two tiles high and a.png only one, so a height of 32 for object 2 means it came from b.png.
    // It also shows that a new load reads the changed file.
    loadObjects(R"(<object id="1"><image x="1">a.png</image></object>
                   <object id="2"><image x="1" h="2">b.png</image></object>
                   <object id="3"><image x="2">a.png</image></object>)");
    EXPECT_EQ(pixelAt(objectFor(1).image.get(), 0, 0), Rgba(16, 0, 0x80, 255));
    EXPECT_EQ(objectFor(2).image->h, 32);
    EXPECT_EQ(pixelAt(objectFor(3).image.get(), 0, 0), Rgba(32, 0, 0x80, 255));
}

// Writes objects 1..count whose one-tile pictures alternate between sheets a.png
// and b.png, object n cut at tile n % 4 of its sheet.
std::string alternatingObjects(int count) {
    // Even ids use a.png and odd ids b.png. As the tile is id % 4, a.png is cut at tiles 0 and 2
    // and b.png at tiles 1 and 3, so both sheets must be at least 64 pixels wide for the cut-outs
    // to lie on them.
    std::string objects;
    for (int id = 1; id <= count; ++id) {
        objects += "<object id=\"" + std::to_string(id) + "\"><image x=\"" + std::to_string(id % 4) + "\">" +
                   (id % 2 == 0 ? "a.png" : "b.png") + "</image></object>";
    }
    return objects;
}

TEST_F(ObjectCatalogueTest, ObjectsAlternatingBetweenTwoSheetsGetTheirOwnPictures) {
    writeSheet("a.png", 64, 16, true);
    writeSheet("b.png", 64, 32, false);
    loadObjects(alternatingObjects(40));
    // Forty objects that switch sheets at each step still cost two reads. Remembering only the
    // sheet used last would give 40.
    EXPECT_EQ(objectSheetLoadCount(), 2);
    ASSERT_EQ(session.objects.size(), 41u);
    for (int id = 1; id <= 40; ++id) {
        SCOPED_TRACE(id);
        SDL_Surface* picture = objectFor(id).image.get();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::make_tuple(picture->w, picture->h), std::make_tuple(16, 16));
        // Both sheets have the same colours; one-tile cut-outs are opaque.
        EXPECT_EQ(pixelAt(picture, 3, 5), Rgba(id % 4 * 16 + 3, 5, 0x80, 255));
    }
}

TEST_F(ObjectCatalogueTest, ASheetThatCannotBeDecodedLeavesItsObjectsWithoutPictures) {
    // Sheet b is a bitmap cut off halfway through its pixels; every object cut
    // from it has no picture, those of sheet a keep theirs, as when each
    // object read its sheet anew.
    writeSheet("a.png", 64, 16, true);
    const std::string whole = sheetPng(64, 64, true);
    dir.write("images/b.png", whole.substr(0, whole.size() / 2));
    loadObjects(alternatingObjects(10));
    ASSERT_EQ(session.objects.size(), 11u);
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        // Odd ids are cut from the broken b.png and must have no picture; even ids must have one.
        // A bad sheet may not affect objects that use another.
        EXPECT_EQ(objectFor(id).image != nullptr, id % 2 == 0);
    }
    // The failed sheet is counted once although five objects ask for it, so the failure is
    // remembered within a load.
    EXPECT_EQ(objectSheetLoadCount(), 2);
    // A sheet that fails is read again by the next load of the catalogue.
    writeSheet("b.png", 64, 16, true);
    loadObjects(alternatingObjects(10));
    EXPECT_NE(objectFor(1).image, nullptr);
}

TEST_F(ObjectCatalogueTest, UnreadableCatalogueGivesOneEmptyObjectAndOneErrorLine) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file at all
        const char* expected;  // part of the error line besides the file name
    };
    const Case cases[] = {
        {"missing", nullptr, "objects.xml"},
        {"mismatched tags", "<objects>\n<object id=\"1\">\n</objects>\n", "(line 3)"},
        {"empty", "", "Document is empty"},
        {"not xml", "just some words\n", "(line 1)"},
        {"two roots", "<a/>\n<b/>\n", "(line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before left behind; without this a case with no content would load
        // the earlier file. Removing a file that does not exist is not an error.
        std::filesystem::remove(dir.at("objects.xml"));
        if (c.content) dir.write("objects.xml", c.content);
        session.objects.clear();
        // Five entries stand in for an earlier catalogue. Finding exactly one empty entry
        // afterwards proves that a failed load discards the old table instead of leaving it in
        // place.
        session.objects.resize(5);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        loadObjectCatalogue();
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_EQ(session.objects.size(), 1u);
        expectEmpty(session.objects[0]);
        EXPECT_EQ(lineCount(errors), 1) << errors;
        EXPECT_NE(errors.find(dir.at("objects.xml")), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
        EXPECT_EQ(output, "");
    }
}

TEST_F(ObjectCatalogueTest, DebugLogFramesTheLoad) {
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    loadObjects("<object id=\"1\"><name>x</name></object>");
    // The whole output is compared, so a catalogue without mistakes may print nothing between
    // these two lines.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "loading objects.xml\nobjects.xml loaded\n");
}

TEST_F(ObjectCatalogueTest, HostileIdsAreSkipped) {
    struct Case {
        const char* id;
        size_t tableSize;
    };
    // The valid object 2 alone gives a table of 3 entries, so that size means the other id was
    // skipped. 65535 is the last id accepted and gives 65536 entries, and 65536 is the first one
    // too large. An id beyond 32 bits must be skipped too, not wrapped round to a small number.
    const Case cases[] = {
        {"-1", 3u},
        {"-2000000000", 3u},
        {"2000000000", 3u},
        {"99999999999", 3u},
        {"65536", 3u},
        {"65535", 65536u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testing::internal::CaptureStdout();
        session.debugEnabled = 1;
        loadObjects(std::string("<object id=\"2\"><name>good</name></object><object id=\"") + c.id +
                    "\"><name>hostile</name></object>");
        session.debugEnabled = 0;
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_EQ(session.objects.size(), c.tableSize);
        EXPECT_EQ(session.objects[2].name, "good");
        const bool kept = c.tableSize == 65536u;
        // The last entry is id 65535 when the second object is kept and the valid object 2
        // otherwise, so one comparison covers both outcomes.
        EXPECT_EQ(session.objects.back().name == std::optional<std::string>("hostile"), kept);
        EXPECT_EQ(output.find(std::string("skipped")) != std::string::npos, !kept) << output;
        if (!kept) {
            EXPECT_NE(output.find("objects.xml:2: error: object id "), std::string::npos) << output;
            EXPECT_NE(output.find(" is skipped: ids must be from 0 to 65535"), std::string::npos) << output;
        }
    }
}

TEST_F(ObjectCatalogueTest, ObjectForGivesTheEmptyObjectOutsideTheTable) {
    expectEmpty(objectFor(0));  // before any load
    loadObjects(R"(<object id="0"><name>zero</name></object><object id="4"><name>four</name></object>)");
    EXPECT_EQ(objectFor(4).name, "four");
    // The addresses are equal, so objectFor returns the table's own entry and not a copy. A
    // reference obtained this way depends on the table staying as it is.
    EXPECT_EQ(&objectFor(4), &session.objects[4]);
    // With a largest id of 4 the table has 5 entries: 2 is a gap inside it, 5 is the first id past
    // its end, and the others lie far outside on either side.
    for (const int id : {-1, 2, 5, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        expectEmpty(objectFor(id));
    }
}

TEST_F(ObjectCatalogueTest, MissingOrBrokenPicturesLeaveTheObjectWithoutOne) {
    dir.write("images/garbage.png", "this is not a picture at all");
    writeSheet("real.png", 32, 32, true);
    // The last case first names a good picture and then a missing one. The later element replaces
    // the earlier even when its own file cannot be loaded, so the object ends without a picture.
    for (const char* image : {"<image>absent.png</image>", "<image></image>", "<image/>", "<image x=\"0\"/>",
                              "<image>garbage.png</image>", "<image x=\"0\">absent.png</image>",
                              "<image x=\"1\">garbage.png</image>", "<image>real.png</image><image>absent.png</image>"}) {
        SCOPED_TRACE(image);
        EXPECT_EQ(pictureOf(image), nullptr);
    }
}

TEST_F(ObjectCatalogueTest, PicturesThatAreNoPngOrJpegOrTooBigOrCutAreMissingAndSayWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    TestJpeg jpeg;
    jpeg.width = 48;
    // A null reason marks the one case that has to load. It shows that the checks do not turn away
    // a good JPEG along with the rest.
    const Case cases[] = {
        {"a 1-bit PNG of 16000 x 16000", blackPng(16000, 16000), "exceeds user limit"},
        {"a PNG of 4097 x 4096", blackPng(4097, 4096), "4097 x 4096 pixels: more than a picture may have"},
        {"a PNG cut inside a tEXt chunk", pngCutInText(), "the file ends inside the picture"},
        {"a cut GIF", gifCutInExtension(), "not a PNG or JPEG picture"},
        {"a cut XPM", xpmCutAfterColours(), "not a PNG or JPEG picture"},
        {"an empty file", "", "the file is empty"},
        {"a JPEG", encodeTestJpeg(jpeg), nullptr},
    };
    session.debugEnabled = 1;
    for (const Case& c : cases) {
        for (const char* attributes : {"", " x=\"1\""}) {
            SCOPED_TRACE(testing::Message() << c.name << (*attributes ? ", as a sheet" : ", whole"));
            // The file name has no extension and is reused for PNG, GIF, XPM and JPEG data, so the
            // kind of picture has to be found from the content.
            dir.write("images/picture", c.bytes);
            testing::internal::CaptureStdout();
            SDL_Surface* picture = pictureOf(std::string("<image") + attributes + ">picture</image>");
            const std::string log = testing::internal::GetCapturedStdout();
            if (!c.reason) {
                ASSERT_NE(picture, nullptr) << log;
                // The JPEG is 48 pixels wide: as a whole picture it keeps that width, while x="1"
                // cuts a single tile of 16 from it.
                EXPECT_EQ(picture->w, *attributes ? 16 : 48);
                continue;
            }
            EXPECT_EQ(picture, nullptr);
            // A whole picture belongs to one object, so its message names object 1. A sheet can
            // serve several objects, so its message says "picture sheet" and names no object.
            EXPECT_NE(log.find(std::string("objects.xml:2: error: ") + (*attributes ? "" : "object 1: ") +
                               "cannot load picture" + (*attributes ? " sheet " : " ") + "images/picture: "),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        }
    }
}

TEST_F(ObjectCatalogueTest, EntityExpansionBombDoesNotLoad) {
    std::string entities = "<!ENTITY e0 \"laugh\">";
    // Each level repeats the one before ten times, so &e1; stands for 10 copies of a five-letter
    // word and &e12; for 10^12 copies, about 5 terabytes of text if it were fully expanded.
    for (int level = 1; level <= 12; ++level) {
        const std::string previous = "&e" + std::to_string(level - 1) + ";";
        std::string value;
        for (int i = 0; i < 10; ++i) value += previous;
        entities += "<!ENTITY e" + std::to_string(level) + " \"" + value + "\">";
    }
    dir.write("objects.xml", "<!DOCTYPE objects [" + entities + "]><objects><object id=\"1\"><description>&e12;"
                             "</description></object></objects>");
    testing::internal::CaptureStderr();
    loadObjectCatalogue();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Either the parser refuses the document, or the text stays small: never 10^12 copies.
    if (session.objects.size() == 1u) {
        // If the parser refuses the document, the outcome is the same as for any unreadable
        // catalogue: one empty object and one error line.
        EXPECT_EQ(lineCount(errors), 1) << errors;
    } else {
        ASSERT_EQ(session.objects.size(), 2u);
        // If the document does load, the description has to stay below ten million characters; one
        // that was left out counts as length 0.
        EXPECT_LT(objectFor(1).description.value_or("").size(), 10000000u);
    }
}

struct CatalogueLineCase {
    const char* objects;  // from line 2 of objects.xml
    const char* line;     // a debug line expected
};

// Each mistake in the catalogue is named by objects.xml's line of its element, in the checker's form.
TEST_F(ObjectCatalogueTest, MistakesNameTheLineOfTheirElement) {
    const CatalogueLineCase cases[] = {
        {"<object id=\"1\">\n<image></image></object>",
         "objects.xml:3: error: object 1: <image> names no file: the object has no picture"},
        {"<object id=\"1\">\n\n<use user=\"0\"/></object>", "objects.xml:4: warning: object 1: <use> without action: dropped"},
        {"<object id=\"-1\"/>", "objects.xml:2: error: object id -1 is skipped: ids must be from 0 to 65535"},
        {"<object id=\"1\">\n<image>gone.png</image></object>",
         "objects.xml:3: error: object 1: cannot load picture images/gone.png: no such file in the game"},
        {"<object id=\"1\"><image x=\"0\" y=\"0\">gone.png</image></object>",
         "objects.xml:2: error: cannot load picture sheet images/gone.png: no such file in the game"},
        {"<object id=\"1\"><image x=\"0\" y=\"0\">gone.png</image></object>",
         "objects.xml:2: error: object 1: no picture, sheet images/gone.png not loaded"},
        {"<object id=\"1\">\n<image x=\"0\" y=\"0\" frames=\"0\">gone.png</image></object>",
         "objects.xml:3: warning: object 1: image frames=0 is taken as 1"},
    };
    session.debugEnabled = 1;
    for (const CatalogueLineCase& c : cases) {
        SCOPED_TRACE(c.objects);
        testing::internal::CaptureStdout();
        loadObjects(c.objects);
        const std::string log = testing::internal::GetCapturedStdout();
        // The added newline makes the expected text reach the end of its log line, so a message
        // with something more after it does not match.
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
    }
}

// Lines past 65535, where libxml2 stops counting unless asked, are named as they are.
TEST_F(ObjectCatalogueTest, AMistakePastLine65535NamesItsLine) {
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    loadObjects(std::string(70000, '\n') + "<object id=\"1\">\n<image></image></object>");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("objects.xml:70003: error: object 1: <image> names no file"), std::string::npos) << log;
}

TEST_F(ObjectCatalogueTest, KeepsTheLinesOfAnObjectAndItsDescription) {
    loadObjects("<object id=\"1\">\n<name>a</name>\n<description>b</description></object>\n<object id=\"2\"/>");
    EXPECT_EQ(objectFor(1).line, 2);
    EXPECT_EQ(objectFor(1).descriptionLine, 4);
    EXPECT_EQ(objectFor(2).line, 5);
    EXPECT_EQ(objectFor(2).descriptionLine, 0);
}

}  // namespace

TEST_F(ObjectCatalogueTest, APictureTheGameLacksIsSaidToBeMissingNotADecoderFault) {
    // Plants an old message in SDL's error state. A missing file never reaches a decoder, so a log
    // line built from SDL_GetError would repeat this text; the check for "left over" below catches
    // that.
    SDL_SetError("a message left over from an earlier call");
    // The third path climbs out of the game folder and must be reported in the same words as a
    // file that is absent.
    for (const char* image : {"<image>absent.png</image>", "<image x=\"0\">absent.png</image>",
                              "<image>../../outside.png</image>"}) {
        SCOPED_TRACE(image);
        testing::internal::CaptureStdout();
        session.debugEnabled = 1;
        EXPECT_EQ(pictureOf(image), nullptr);
        session.debugEnabled = 0;
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find(": no such file in the game\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("left over"), std::string::npos) << output;
    }
}

TEST_F(ObjectCatalogueTest, AOneTileCutOutThatCanBeSeenThroughKeepsTheSheetsAlphaForDrawingOverAFloor) {
    writeSheet("clear.png", 64, 48, true);
    writeSheet("opaque.png", 64, 48, false);
    // Each object is one case of when a second picture with alpha is kept for drawing over a
    // floor. Objects 1, 5, 7 and 8 are at most one tile high and have see-through pixels, so they
    // need it. The others are opaque throughout or already keep alpha in their ordinary picture.
    loadObjects("<object id=\"1\"><image x=\"1\" y=\"1\" frames=\"2\">clear.png</image></object>\n"
                "<object id=\"2\"><image x=\"1\">opaque.png</image></object>\n"
                "<object id=\"3\"><image x=\"1\" h=\"2\">clear.png</image></object>\n"
                "<object id=\"4\"><image>clear.png</image></object>\n"
                "<object id=\"5\"><image x=\"-1\" frames=\"2\">opaque.png</image></object>\n"
                "<object id=\"6\"><image x=\"0\">clear.png</image><image x=\"0\">opaque.png</image></object>\n"
                "<object id=\"7\"><image x=\"1\" margin=\"1\" spacing=\"2\">clear.png</image></object>\n"
                "<object id=\"8\"><image px=\"3\" py=\"5\" pw=\"20\" ph=\"9\">clear.png</image></object>\n");
    SDL_Surface* over = objectFor(1).overFloorPicture();
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(std::make_tuple(over->w, over->h), std::make_tuple(32, 16));
    // Object 1 starts at tile (1, 1), so picture pixel (17, 9) is sheet pixel (33, 25). The three
    // points are the first pixel, one in the second frame and the last.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{17, 9}, std::pair{31, 15}}) {
        EXPECT_EQ(pixelAt(over, x, y), sheetPixel(16 + x, 16 + y, true)) << x << "," << y;
    }
    EXPECT_EQ(std::get<3>(pixelAt(objectFor(1).image.get(), 17, 9)), 255) << "drawn without a floor: opaque";
    EXPECT_EQ(objectFor(2).overFloor, nullptr) << "opaque throughout";
    EXPECT_EQ(objectFor(3).overFloor, nullptr) << "tall: its picture keeps the sheet's alpha";
    EXPECT_EQ(objectFor(4).overFloor, nullptr) << "whole file: its picture keeps the file's alpha";
    EXPECT_EQ(objectFor(6).overFloor, nullptr) << "a later image replaces the earlier one";
    SDL_Surface* offSheet = objectFor(5).overFloorPicture();
    ASSERT_NE(offSheet, nullptr) << "the part off the sheet is clear";
    // The sheet has no alpha, yet x="-1" puts the first 16 columns of the picture off it, and
    // those are clear. Column 19 is therefore sheet column 3, with alpha 255.
    EXPECT_EQ(pixelAt(offSheet, 3, 3), Rgba(0, 0, 0, 0));
    EXPECT_EQ(pixelAt(offSheet, 19, 3), sheetPixel(3, 3, false));
    // Tiles with margin and spacing, and a rectangle in pixels, keep the pixels they are cut from.
    SDL_Surface* spaced = objectFor(7).overFloorPicture();
    ASSERT_NE(spaced, nullptr);
    // With margin 1 and spacing 2 the tiles start 18 pixels apart, so tile 1 begins at column 1 +
    // 18 = 19 and picture pixel (5, 6) is sheet pixel (24, 7).
    EXPECT_EQ(pixelAt(spaced, 5, 6), sheetPixel(1 + 18 + 5, 1 + 6, true));
    SDL_Surface* pixels = objectFor(8).overFloorPicture();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::make_tuple(pixels->w, pixels->h), std::make_tuple(20, 9));
    EXPECT_EQ(pixelAt(pixels, 19, 8), sheetPixel(3 + 19, 5 + 8, true));
}

// A cut-out from a sheet of tiles with margin and spacing, or in pixels: the
// source pixel of each picture pixel, and the picture's size.
struct GapCutCase {
    const char* attributes;
    // Decides how left and top are read: as a pixel corner when true, as tile column and row when
    // false. In pixel mode margin and spacing are not used.
    bool inPixels;
    int margin, spacing;  // the grid (tiles only)
    int left, top;        // tile column and row, or pixel corner
    int width, height;    // the picture's size
};

// The sheet pixel that picture pixel (x, y) of a cut-out shows.
std::pair<int, int> sourceOf(const GapCutCase& c, int x, int y) {
    if (c.inPixels) return {c.left + x, c.top + y};
    const int step = 16 + c.spacing;
    // Splits the picture position into a tile and an offset inside it, because neighbouring tiles
    // in the picture are apart on the sheet. For left 1, margin 2 and spacing 3 the step is 19, so
    // picture column 20 is tile 1 + 1 = 2 at offset 4: 2 + 2 * 19 + 4 = 44.
    return {c.margin + (c.left + x / 16) * step + x % 16, c.margin + (c.top + y / 16) * step + y % 16};
}

TEST_F(ObjectCatalogueTest, CutOutsSkipTheSheetsMarginAndSpacingOrTakePixels) {
    // Each rectangle lies wholly on the 100 x 90 sheet, which sourceOf relies on, as it would name
    // a colour for pixels beyond the edge too. With px or py the size comes from pw and ph, or
    // else from frames and h in tiles: frames="4" without pw is 64 wide.
    const GapCutCase cases[] = {
        {R"(x="0" y="0" margin="1" spacing="1")", false, 1, 1, 0, 0, 16, 16},
        {R"(x="2" y="1" margin="1" spacing="1" frames="3")", false, 1, 1, 2, 1, 48, 16},
        {R"(x="1" y="0" margin="2" spacing="3" frames="2" h="2")", false, 2, 3, 1, 0, 32, 32},
        {R"(x="0" y="1" spacing="4" h="2")", false, 0, 4, 0, 1, 16, 32},
        {R"(x="1" y="1" margin="5")", false, 5, 0, 1, 1, 16, 16},
        {R"(px="3" py="5")", true, 0, 0, 3, 5, 16, 16},
        {R"(px="10" py="7" pw="32" ph="24")", true, 0, 0, 10, 7, 32, 24},
        {R"(px="0" py="0" frames="4")", true, 0, 0, 0, 0, 64, 16},
        {R"(px="1" py="2" pw="48" h="2")", true, 0, 0, 1, 2, 48, 32},
        {R"(px="4" py="4" pw="20" ph="9")", true, 0, 0, 4, 4, 20, 9},
    };
    writeSheet("sheet.png", 100, 90, true);
    for (const GapCutCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        SDL_Surface* picture = pictureOf(std::string("<image ") + c.attributes + ">sheet.png</image>");
        expectCutOut(picture, c.width, c.height, [&c](int x, int y) { return sourceOf(c, x, y); });
    }
}

// Without margin and spacing (or with both 0) a cut-out is today's rectangle of whole tiles.
TEST_F(ObjectCatalogueTest, ZeroMarginAndSpacingCutAsWithout) {
    writeSheet("sheet.png", 128, 96, true);
    SDL_Surface* plain = pictureOf(R"(<image x="2" y="1" frames="3" h="2">sheet.png</image>)");
    ASSERT_NE(plain, nullptr);
    // The colours are copied before the second load replaces the table that owns this picture.
    // Pixel (20, 17) lies in the second tile both across and down, where a gap wrongly applied
    // would shift the result.
    const std::vector<Rgba> expected = {pixelAt(plain, 0, 0), pixelAt(plain, 47, 31), pixelAt(plain, 20, 17)};
    SDL_Surface* zeros = pictureOf(R"(<image x="2" y="1" frames="3" h="2" margin="0" spacing="0">sheet.png</image>)");
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(std::make_tuple(zeros->w, zeros->h), std::make_tuple(48, 32));
    EXPECT_EQ((std::vector<Rgba>{pixelAt(zeros, 0, 0), pixelAt(zeros, 47, 31), pixelAt(zeros, 20, 17)}), expected);
}

// Damaged attributes: negative, zero, huge and overflowing values give a picture
// no larger than the sheet allows, with a line naming what was taken instead.
TEST_F(ObjectCatalogueTest, DamagedGapAndPixelAttributesStayWithinTheSheet) {
    struct Case {
        const char* attributes;
        int width, height;
        const char* line;  // a debug line it gives; "" none checked
    };
    // Limits come from the 50 x 40 sheet. With spacing 1 tiles start at 0, 17 and 34, so
    // frames="99" becomes 3 and the picture is 48 wide. Pixel sizes are cut to the sheet without
    // rounding to tiles, hence 50 x 40. A ph below 1 falls back to h tiles, 2 * 16 = 32.
    const Case cases[] = {
        {R"(x="0" margin="-4")", 16, 16, "warning: object 1: image margin=-4 is taken as 0"},
        {R"(x="0" spacing="-1")", 16, 16, "warning: object 1: image spacing=-1 is taken as 0"},
        {R"(x="0" margin="2147483647" spacing="2147483647" frames="2147483647" h="2147483647")", 16, 16,
         "error: object 1: image frames=2147483647 larger than the sheet, taken as 1"},
        {R"(x="2147483647" y="2147483647" spacing="2147483647")", 16, 16, ""},
        {R"(x="-2147483647" y="-2147483647" margin="99999999999" spacing="99999999999")", 16, 16, ""},
        {R"(x="1" spacing="1" frames="99")", 48, 16, "error: object 1: image frames=99 larger than the sheet, taken as 3"},
        {R"(px="0" pw="0")", 16, 16, "warning: object 1: image pw=0 is taken as 16"},
        {R"(px="0" ph="-5" h="2")", 16, 32, "warning: object 1: image ph=-5 is taken as 32"},
        {R"(px="0" pw="2147483647" ph="2147483647")", 50, 40, "error: object 1: image pw=2147483647 larger than the sheet, taken as 50"},
        {R"(px="-2147483647" py="2147483647")", 16, 16, ""},
        {R"(px="2" pw="24")", 24, 16,
         "warning: object 1: image pw=24 is not a whole number of 16-pixel frames: its last frame is 8 pixels wide"},
        {R"(px="0" x="1" margin="1")", 16, 16, "warning: object 1: image x is not read beside px (a cut-out in pixels)"},
        {R"(x="0" pw="32")", 16, 16, "warning: object 1: image pw is not read without px"},
    };
    writeSheet("sheet.png", 50, 40, true);
    session.debugEnabled = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        testing::internal::CaptureStdout();
        SDL_Surface* picture = pictureOf(std::string("<image ") + c.attributes + ">sheet.png</image>");
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::make_tuple(picture->w, picture->h), std::make_tuple(c.width, c.height));
        // Searching for an empty string succeeds in any log, so cases with an empty line check
        // only the size of the picture.
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
}

// A portrait is a whole picture file of any size, kept with its alpha, beside the object's image.
TEST_F(ObjectCatalogueTest, APortraitIsAWholePictureOfAnySize) {
    // Neither 37 nor 53 is a multiple of 16, so a portrait cut or rounded to tiles would change
    // its size.
    writeSheet("face.png", 37, 53, true);
    writeSheet("sheet.png", 64, 64, true);
    // Object 1 has both an image and a portrait, to show that loading one leaves the other alone.
    // Object 2 names a missing file and object 3 names none; both end with no portrait.
    loadObjects(R"(<object id="1"><image x="1" y="1">sheet.png</image><portrait>face.png</portrait></object>
<object id="2"><portrait>gone.png</portrait></object><object id="3"><portrait></portrait></object>)");
    SDL_Surface* portrait = objectFor(1).portrait.get();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(std::make_tuple(portrait->w, portrait->h), std::make_tuple(37, 53));
    // The last pixel, compared with its alpha, shows that the portrait is complete and was not
    // made opaque as a one-tile cut-out would be.
    EXPECT_EQ(pixelAt(portrait, 36, 52), sheetPixel(36, 52, true));
    ASSERT_NE(objectFor(1).image, nullptr);
    EXPECT_EQ(objectFor(1).image->w, 16);
    EXPECT_EQ(objectFor(2).portrait, nullptr);
    EXPECT_EQ(objectFor(3).portrait, nullptr);
}
