// Text boxes: word wrapping with the real font, the fit rule, the speaker pictures,
// the saved frame behind every box and the text lines, checked on the pixels of
// 32-bit surfaces.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>
#include <string>
#include <vector>

#include "action_catalogue.h"
#include "entity_files.h"
#include "font_text.h"
#include "session_fixture.h"
#include "speech.h"
#include "text_box.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Colours of the frame: the saved frame behind the box, the opaque box, and the
// picture colours (all with a red channel below 0x80, so only text pixels are reddish).
constexpr Uint32 kSnapshot = 0x000000;
constexpr Uint32 kBox = 0x0000ff;
constexpr Uint32 kRowColour[4] = {0x00a000, 0x00b000, 0x00c000, 0x00d000};
constexpr Uint32 kOtherFrame = 0x0000a0;
constexpr Uint32 kFrameColour[3] = {0x00a000, 0x00b000, 0x00c000};
constexpr Uint32 kFrameZeroLeft = 0x00a0a0;

// A 32-bit surface w x h filled with one colour.
SurfacePtr makeSurface(int w, int h, Uint32 colour) {
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    SDL_FillRect(surface.get(), nullptr, colour);
    return surface;
}

// Fills the rectangle (x, y, w, h) of `surface` with `colour`.
void fill(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(surface, &rect, colour);
}

// The colour of pixel (x, y) of a 32-bit surface.
Uint32 pixelOf(SDL_Surface* surface, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4) &
           0xffffff;
}

// The width of `text` in the font.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Each test has a video mode, the font, a 320 x 240 frame over a black saved frame,
// an opaque blue box colour, white text and an object table with one empty object.
class TextBoxTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr);
        ASSERT_EQ(TTF_Init(), 0);
        session.gameFont.reset(TTF_OpenFont(kFontPath, 12));
        ASSERT_TRUE(session.gameFont);
        session.gameSurface = makeSurface(320, 240, 0xffffff);
        session.snapshotSurface = makeSurface(320, 240, kSnapshot);
        session.fontBackground = {0, 0, 255, 255};
        session.fontColor = {255, 255, 255, 0};
        session.objects.resize(1);
        session.heroId = 0;
    }
    void TearDown() override {
        SessionTest::TearDown();
        TTF_Quit();
        SDL_Quit();
    }

    // Shows a box; a key press is queued first so that the box returns at once.
    void show(int x, int y, int w, int h, const std::string& text, int speaker, int small) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_SPACE;
        ASSERT_EQ(SDL_PushEvent(&key), 0);
        showTextBox(x, y, w, h, text, speaker, small);
    }

    // Adds an object with `image` and returns its id.
    int addObject(SurfacePtr image) {
        session.objects.emplace_back().image = std::move(image);
        return static_cast<int>(session.objects.size()) - 1;
    }

    // Makes the hero a picture w x h whose four rows have the kRowColour colours in
    // frame 0 and kOtherFrame in every later frame.
    void setHeroImage(int w, int h) {
        SurfacePtr image = makeSurface(w, h, kOtherFrame);
        for (int row = 0; row < 4; ++row) fill(image.get(), 0, row * (h / 4), 16, h / 4, kRowColour[row]);
        session.heroId = addObject(std::move(image));
    }

    // Adds an object whose image is a strip of three 16-pixel frames, `h` high, in the
    // kFrameColour colours; the left half of frame 0 is kFrameZeroLeft.
    int addStripObject(int h) {
        SurfacePtr image = makeSurface(48, h, 0);
        for (int frame = 0; frame < 3; ++frame) fill(image.get(), frame * 16, 0, 16, h, kFrameColour[frame]);
        fill(image.get(), 0, 0, 8, h, kFrameZeroLeft);
        return addObject(std::move(image));
    }

    // Colour of pixel (x, y) of gameSurface.
    Uint32 pixel(int x, int y) const { return pixelOf(session.gameSurface.get(), x, y); }

    // Rows of gameSurface within columns x0..x1 - 1 and rows y0..y1 - 1 that hold a
    // text pixel (white text makes the red channel bright; nothing else is red).
    std::vector<int> textRows(int x0, int x1, int y0, int y1) const {
        std::vector<int> rows;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if ((pixel(x, y) >> 16) > 0x80) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    TTF_Font* font() const { return session.gameFont.get(); }
};

// --- Word wrapping ---

TEST_F(TextBoxTest, WrapsWordsGreedilyIntoLinesNarrowerThanTheWidth) {
    const std::string longWord(150, 'w');
    std::string fortyWords, longLine;
    std::vector<std::string> fortyLines;
    for (int index = 0; index < 40; ++index) {
        fortyWords += "word" + std::to_string(index) + "\n";
        fortyLines.push_back("word" + std::to_string(index));
        longLine += (index ? " ab" : "ab");
    }
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one word", "Hello", 220, {"Hello"}},
        {"separators around one word", " \t\r\n Hello \n\r\t ", 220, {"Hello"}},
        {"empty text", "", 220, {}},
        {"only separators", " \n\t\r ", 220, {}},
        {"new lines only separate words", "Go north.\n\nFind the key.", 220, {"Go north. Find the key."}},
        {"runs of separators become one blank", "a \t\r\n  b", 220, {"a b"}},
        {"last word on its own line",
         "Beware the dragon in the old tower, traveller.",
         220,
         {"Beware the dragon in the old tower,", "traveller."}},
        {"several full lines",
         "Thou shalt not pass without the key of the old keeper",
         220,
         {"Thou shalt not pass without the key", "of the old keeper"}},
        {"word wider than the box stands alone",
         "a Supercalifragilisticexpialidocious b",
         60,
         {"a", "Supercalifragilisticexpialidocious", "b"}},
        {"no room at all puts each word alone", "a b c", -5, {"a", "b", "c"}},
        {"a word longer than 99 characters is kept whole", "x " + longWord + " y", 220, {"x", longWord, "y"}},
        {"a line longer than 99 characters is kept whole", longLine, 2000, {longLine}},
        {"forty lines are all kept", fortyWords, 1, fortyLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapText(c.text, c.width), c.lines);
    }
}

// SDL_ttf copies the text it measures onto the stack: one word of 5 MiB overflowed
// it. A word longer than kMaxFontTextBytes is cut into pieces of that length, each
// on a line of its own, and the box is laid out and drawn (a piece, far wider than
// any surface, is not drawn; the words around it are).
TEST_F(TextBoxTest, AnEnormousWordIsCutIntoPiecesEachOnALineOfItsOwn) {
    const std::string word = enormousWord();
    const std::size_t pieces = (word.size() + kMaxFontTextBytes - 1) / kMaxFontTextBytes;
    struct Case {
        const char* name;
        std::string text;
        std::string first, last;  // the words before and after the enormous one, if any
    };
    const Case cases[] = {
        {"the word alone", word, "", ""},
        {"between two words", "a " + word + " b", "a", "b"},
    };
    setHeroImage(16, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = wrapText(c.text, 220);
        const std::size_t extra = c.first.empty() ? 0 : 2;
        ASSERT_EQ(lines.size(), pieces + extra);
        std::string joined;
        for (std::size_t index = extra / 2; index < lines.size() - extra / 2; ++index) {
            EXPECT_LE(lines[index].size(), kMaxFontTextBytes);
            joined += lines[index];
        }
        EXPECT_EQ(joined, word);
        if (extra > 0) {
            EXPECT_EQ(lines.front(), c.first);
            EXPECT_EQ(lines.back(), c.last);
        }
        const TextBoxLayout box = layoutTextBox(font(), 320, 240, 40, 40, 240, 160, c.text, 0);
        EXPECT_EQ(box.lines.size(), lines.size());
        show(40, 40, 240, 160, c.text, 0, 0);
        EXPECT_EQ(textRows(50, 280, 86, 101).empty(), c.first.empty());
    }
}

// An actions.xml of a few KB whose <p> holds one word made of a 64 KiB entity used
// eight times (under the catalogues' limit): the word is read whole and shown cut.
TEST_F(TextBoxTest, AWordMadeOfEntitiesIsShownCut) {
    loadActionCatalogueText(actionsShowing(bigEntityDoctype("actions"), "Look: " + bigEntityWord(8)), "actions.xml");
    ASSERT_EQ(session.actions.size(), 2u);
    const std::string text = session.actions[1].text.at(0).text.value_or("");
    EXPECT_EQ(text, "Look: " + std::string(8 * kBigEntityBytes, 'x'));
    EXPECT_EQ(wrapText(text, 220).size(), 1 + 8 * kBigEntityBytes / kMaxFontTextBytes);
    setHeroImage(16, 64);
    show(40, 40, 240, 160, text, 0, 0);
    EXPECT_FALSE(textRows(50, 280, 86, 101).empty());
}

TEST_F(TextBoxTest, AWordJoinsOnlyWhenTheLineStaysStrictlyNarrowerThanTheWidth) {
    const int width = textWidth(font(), "alpha beta");
    EXPECT_EQ(wrapText("alpha beta", width), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(wrapText("alpha beta gamma", width + 1), (std::vector<std::string>{"alpha beta", "gamma"}));
}

// A text ending in a cut-short UTF-8 sequence made SDL_ttf read past its end,
// so the same line measured differently from one call to the next. Such bytes
// become U+FFFD before anything is measured. (First found by the text-wrap fuzz target.)
TEST_F(TextBoxTest, BytesThatAreNotUtf8AreWrappedAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(wrapText("\nA\n-\xF5", 220), (std::vector<std::string>{"A -" + replacement}));
    EXPECT_EQ(wrapText("caf\xC3\xA9 \xC3", 220), (std::vector<std::string>{"caf\xC3\xA9 " + replacement}));
}

TEST_F(TextBoxTest, WithoutAFontTheWordsStayOnOneLine) {
    session.gameFont.reset();
    EXPECT_EQ(wrapText(" a b\n\nc ", 1), (std::vector<std::string>{"a b c"}));
    EXPECT_TRUE(wrapText(" \n ", 220).empty());
}

// --- The box and the fit rule ---

TEST_F(TextBoxTest, ABoxPastTheAreaBecomesTheWholeAreaWithTheSmallPicture) {
    struct Case {
        const char* name;
        int x, y, w, h, small;
        int areaWidth, areaHeight, offsetX, offsetY;
        int left, top, right, bottom;  // expected box on gameSurface, corners included
        bool smallPicture;
    };
    const Case cases[] = {
        {"past the right edge", 300, 40, 240, 160, 0, 320, 240, 0, 0, 0, 0, 320, 240, true},
        {"past the lower edge", 40, 100, 240, 160, 0, 320, 240, 0, 0, 0, 0, 320, 240, true},
        {"exactly at the right edge", 80, 40, 240, 160, 0, 320, 240, 0, 0, 80, 40, 320, 200, false},
        {"exactly at the lower edge", 40, 80, 240, 160, 0, 320, 240, 0, 0, 40, 80, 280, 240, false},
        {"small flag", 40, 40, 240, 160, 1, 320, 240, 0, 0, 40, 40, 280, 200, true},
        {"placed by the area offsets", 40, 40, 100, 50, 0, 300, 200, 10, 20, 50, 60, 150, 110, false},
        {"whole offset area", 250, 40, 100, 50, 0, 300, 200, 10, 20, 10, 20, 310, 220, true},
    };
    setHeroImage(16, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.areaWidth = c.areaWidth;
        session.areaHeight = c.areaHeight;
        session.areaOffsetX = c.offsetX;
        session.areaOffsetY = c.offsetY;
        show(c.x, c.y, c.w, c.h, "", 0, c.small);
        const int right = std::min(c.right, 319), bottom = std::min(c.bottom, 239);
        EXPECT_EQ(pixel(c.left, c.top), kBox);
        EXPECT_EQ(pixel(right, bottom), kBox);
        if (c.left > 0) {
            EXPECT_EQ(pixel(c.left - 1, c.top), kSnapshot);
        }
        if (c.top > 0) {
            EXPECT_EQ(pixel(c.left, c.top - 1), kSnapshot);
        }
        if (c.right < 319) {
            EXPECT_EQ(pixel(c.right + 1, bottom), kSnapshot);
        }
        if (c.bottom < 239) {
            EXPECT_EQ(pixel(right, c.bottom + 1), kSnapshot);
        }
        // Both pictures start at (left + 10, top + 10); only the big one reaches 20 pixels further.
        EXPECT_EQ(pixel(c.left + 10, c.top + 10), kRowColour[1]);
        EXPECT_EQ(pixel(c.left + 30, c.top + 30), c.smallPicture ? kBox : kRowColour[1]);
    }
}

// The layout the checker measures is the one the box is drawn with: the fit rule,
// the text's start below the picture, and each line one line height lower.
TEST_F(TextBoxTest, TheLayoutPlacesTheBoxAndItsLinesAsTheyAreDrawn) {
    struct Case {
        const char* name;
        int x, y, w, h, small;
        const char* text;
        long long boxX, boxY, boxW, boxH, textTop;
        bool smallPicture;
        size_t lines;
    };
    const Case cases[] = {
        {"default box, big picture", 40, 40, 240, 160, 0, "Stone.", 40, 40, 240, 160, 86, false, 1},
        {"small flag", 40, 40, 240, 160, 1, "Stone.", 40, 40, 240, 160, 70, true, 1},
        {"past the area", 300, 40, 240, 160, 0, "Stone.", 0, 0, 320, 240, 30, true, 1},
        {"narrow box, a word a line", 40, 40, 60, 160, 0, "alpha beta gamma", 40, 40, 60, 160, 86, false, 3},
        {"no text", 40, 40, 240, 160, 0, " \n ", 40, 40, 240, 160, 86, false, 0},
    };
    TTF_Font* font = session.gameFont.get();
    const int height = TTF_FontHeight(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextBoxLayout box = layoutTextBox(font, 320, 240, c.x, c.y, c.w, c.h, c.text, c.small);
        EXPECT_EQ(std::vector<long long>({box.x, box.y, box.w, box.h}),
                  std::vector<long long>({c.boxX, c.boxY, c.boxW, c.boxH}));
        EXPECT_EQ(box.small, c.smallPicture);
        EXPECT_EQ(box.textLeft, c.boxX + 10);
        EXPECT_EQ(box.textTop, c.textTop);
        ASSERT_EQ(box.lines.size(), c.lines);
        long long widest = 0;
        for (size_t index = 0; index < box.lines.size(); ++index) {
            EXPECT_EQ(box.lines[index].top, static_cast<long long>(index) * height);
            EXPECT_EQ(box.lines[index].width, textWidth(font, box.lines[index].text));
            widest = std::max<long long>(widest, box.lines[index].width);
        }
        EXPECT_EQ(box.textBottom(), c.textTop + static_cast<long long>(c.lines) * height);
        EXPECT_EQ(box.textRight(), box.textLeft + widest);
    }
    // Without a font the words make one line of no size.
    const TextBoxLayout bare = layoutTextBox(nullptr, 320, 240, 40, 40, 240, 160, "a b", 0);
    ASSERT_EQ(bare.lines.size(), 1u);
    EXPECT_EQ(bare.lines[0].text, "a b");
    EXPECT_EQ(bare.textBottom(), bare.textTop);
}

TEST_F(TextBoxTest, ExtremeGeometryFromAGameFileIsDrawnSafely) {
    std::string text;
    for (int index = 0; index < 2000; ++index) text += "word ";
    setHeroImage(16, 64);
    const int extremes[][4] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {-100000, 0, 100000, 100},
        {0, 0, INT_MIN, INT_MIN},             {-40000, -40000, 0, 0},               {0, 0, 0, 0},
    };
    for (const auto& box : extremes) {
        for (int small = 0; small < 2; ++small) show(box[0], box[1], box[2], box[3], text, 0, small);
    }
    // A box wider than the area from far left ends inside it: it keeps its geometry.
    show(-100000, 0, 100000, 100, "", 0, 0);
    EXPECT_EQ(pixel(0, 0), kBox);
    EXPECT_EQ(pixel(0, 101), kSnapshot);
}

TEST_F(TextBoxTest, TheBoxBlendsItsColourOverTheSavedFrame) {
    session.snapshotSurface = makeSurface(320, 240, 0x808080);
    session.fontBackground = {0, 0, 0, 128};
    show(40, 40, 100, 50, "", 999, 0);
    const Uint32 inside = pixel(60, 60);
    EXPECT_LT(inside >> 16, 0x50u);  // darkened, yet not black
    EXPECT_GT(inside >> 16, 0x30u);
    EXPECT_EQ(pixel(39, 60), 0x808080u);
}

TEST_F(TextBoxTest, EveryBoxIsDrawnOverTheSavedFrameNotOverTheBoxBefore) {
    session.snapshotSurface = makeSurface(320, 240, 0x808080);
    session.fontBackground = {0, 0, 0, 128};
    show(40, 40, 100, 50, "", 999, 0);
    const Uint32 boxOverFrame = pixel(60, 60);
    show(150, 120, 100, 50, "", 999, 0);
    EXPECT_EQ(pixel(60, 60), 0x808080u);
    EXPECT_EQ(pixel(170, 140), boxOverFrame);
    show(40, 40, 100, 50, "", 999, 0);
    EXPECT_EQ(pixel(60, 60), boxOverFrame);
}

TEST_F(TextBoxTest, TheFrameIsPresentedAtOnceAndTheKeyPressIsTaken) {
    session.screenSurface = SDL_GetVideoSurface();
    session.animationCounter = 7;
    show(40, 40, 100, 50, "Hello", 999, 0);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixelOf(session.screenSurface, 45, 45), session.screenSurface->format, &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(session.animationCounter, 7);
    SDL_Event event;
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_EVENTMASK(SDL_KEYDOWN)), 0);
}

TEST_F(TextBoxTest, WithSpeechOnTheBoxSpeaksItsTextAndClosingItStops) {
    const SpeechRecord before = speechRecord();
    show(40, 40, 100, 50, "Unheard", 999, 0);
    EXPECT_EQ(speechRecord().texts, before.texts);  // the setting is off
    setSpeechEnabled(true);
    show(40, 40, 100, 50, "Hello there", 999, 0);
    const SpeechRecord after = speechRecord();
    setSpeechEnabled(false);
    shutdownSpeech();
    EXPECT_EQ(after.lastText, "Hello there");
    EXPECT_EQ(after.texts, before.texts + 1);
    EXPECT_EQ(after.stops, before.stops + 1);  // the box closed
    EXPECT_EQ(speechQueued(), 0u);
}

// --- Speaker pictures ---

TEST_F(TextBoxTest, SmallObjectPictureShowsTheFrameTheMapShowsNow) {
    const int speaker = addStripObject(16);
    session.animationCounter = 15;  // three frames of ten counter values each: frame 1
    show(40, 40, 240, 160, "", speaker, 1);
    EXPECT_EQ(pixel(50, 50), kFrameColour[1]);
    EXPECT_EQ(pixel(65, 65), kFrameColour[1]);
    EXPECT_EQ(pixel(66, 50), kBox);
    EXPECT_EQ(pixel(50, 66), kBox);
    EXPECT_EQ(pixel(50, 49), kBox);
}

TEST_F(TextBoxTest, SmallPictureTallerThanACellEndsAtTop26) {
    const int speaker = addStripObject(24);
    show(40, 40, 240, 160, "", speaker, 1);
    EXPECT_EQ(pixel(50, 41), kBox);
    EXPECT_EQ(pixel(50, 42), kFrameZeroLeft);
    EXPECT_EQ(pixel(50, 65), kFrameZeroLeft);
    EXPECT_EQ(pixel(50, 66), kBox);
}

TEST_F(TextBoxTest, BigObjectPictureIsTheFirstFrameDoubledEndingAtTop42) {
    const int speaker = addStripObject(16);
    session.animationCounter = 25;
    show(40, 40, 240, 160, "", speaker, 0);
    // Doubled: 32 x 32 from (50, 50); the left 8 columns of frame 0 become 16.
    EXPECT_EQ(pixel(50, 49), kBox);
    EXPECT_EQ(pixel(50, 50), kFrameZeroLeft);
    EXPECT_EQ(pixel(65, 81), kFrameZeroLeft);
    EXPECT_EQ(pixel(66, 50), kFrameColour[0]);
    EXPECT_EQ(pixel(81, 81), kFrameColour[0]);
    EXPECT_EQ(pixel(82, 60), kBox);
    EXPECT_EQ(pixel(50, 82), kBox);
}

TEST_F(TextBoxTest, BigPictureTallerThanTheBoxTopRunsAboveIt) {
    const int speaker = addStripObject(24);
    show(40, 40, 240, 160, "", speaker, 0);
    // 48 pixels high ending at row 81: it starts at row 34, above the box.
    EXPECT_EQ(pixel(50, 33), kSnapshot);
    EXPECT_EQ(pixel(50, 34), kFrameZeroLeft);
    EXPECT_EQ(pixel(50, 81), kFrameZeroLeft);
    EXPECT_EQ(pixel(50, 82), kBox);
}

TEST_F(TextBoxTest, TransparentPixelsOfAPictureShowTheBoxInBothSizes) {
    // A picture with per-pixel alpha: its upper half opaque green, its lower half
    // fully transparent white.
    SurfacePtr image(SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 16, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000));
    fill(image.get(), 0, 0, 32, 8, 0xff00a000);
    fill(image.get(), 0, 8, 32, 8, 0x00ffffff);
    const int speaker = addObject(std::move(image));
    show(40, 40, 240, 160, "", speaker, 1);
    EXPECT_EQ(pixel(50, 50), 0x00a000u);
    EXPECT_EQ(pixel(50, 58), kBox);
    show(40, 40, 240, 160, "", speaker, 0);
    EXPECT_EQ(pixel(50, 50), 0x00a000u);
    EXPECT_EQ(pixel(81, 65), 0x00a000u);
    EXPECT_EQ(pixel(50, 66), kBox);
    EXPECT_EQ(pixel(81, 81), kBox);
}

TEST_F(TextBoxTest, BigHeroPictureIsTheDoubledFacingDownFrame) {
    setHeroImage(32, 64);
    show(40, 40, 240, 160, "", 0, 0);
    // Row 1 (16 high), frame 0 (16 wide) doubled to 32 x 32, ending at row 40 + 42.
    EXPECT_EQ(pixel(50, 49), kBox);
    EXPECT_EQ(pixel(50, 50), kRowColour[1]);
    EXPECT_EQ(pixel(81, 81), kRowColour[1]);
    EXPECT_EQ(pixel(82, 60), kBox);
    EXPECT_EQ(pixel(50, 82), kBox);
}

TEST_F(TextBoxTest, SmallHeroPictureIsTheFacingDownRowAtItsOwnSize) {
    struct Case {
        int height;     // of the whole hero image
        int firstRow;   // expected on gameSurface
        int afterLast;  // first row below the picture
    };
    const Case cases[] = {{64, 50, 66}, {96, 42, 66}, {32, 50, 58}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        setHeroImage(32, c.height);
        show(40, 40, 240, 160, "", 0, 1);
        EXPECT_EQ(pixel(50, c.firstRow - 1), kBox);
        EXPECT_EQ(pixel(50, c.firstRow), kRowColour[1]);
        EXPECT_EQ(pixel(65, c.afterLast - 1), kRowColour[1]);
        EXPECT_EQ(pixel(66, c.firstRow), kBox);
        EXPECT_EQ(pixel(50, c.afterLast), kBox);
    }
}

TEST_F(TextBoxTest, SpeakersWithoutAPictureLeaveTheBoxPlain) {
    const int imageless = addObject(nullptr);
    const int lowHero = addObject(makeSurface(16, 3, kRowColour[0]));
    struct Case {
        const char* name;
        int speaker;
        int heroId;
    };
    const Case cases[] = {
        {"speaker past the table", 999, 0},       {"negative speaker", -3, 0},
        {"object without image", imageless, 0},   {"hero without image", 0, imageless},
        {"hero less than 4 pixels high", 0, lowHero}, {"hero id past the table", 0, 12345},
    };
    for (const Case& c : cases) {
        for (int small = 0; small < 2; ++small) {
            SCOPED_TRACE(std::string(c.name) + (small ? " small" : " big"));
            session.heroId = c.heroId;
            show(40, 40, 240, 160, "", c.speaker, small);
            for (int y = 0; y < 50; ++y) ASSERT_EQ(pixel(40 + y, 40 + y), kBox);
        }
    }
}

// --- Text ---

TEST_F(TextBoxTest, TheFirstLineStartsBelowThePicture) {
    const int lineHeight = TTF_FontHeight(font());
    for (int small = 0; small < 2; ++small) {
        SCOPED_TRACE(small);
        const int first = 40 + (small ? 30 : 46);
        show(40, 40, 240, 160, "Hello", 999, small);
        const std::vector<int> rows = textRows(40, 281, 40, 201);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), first);
        EXPECT_LT(rows.back(), first + lineHeight);
        // The text begins at left + 10.
        EXPECT_TRUE(textRows(40, 50, 40, 201).empty());
        EXPECT_FALSE(textRows(50, 55, 40, 201).empty());
    }
}

TEST_F(TextBoxTest, EachLineStandsOneFontHeightBelowTheOneBefore) {
    const int lineHeight = TTF_FontHeight(font());
    const int w = textWidth(font(), "Hello Hello") + 20;  // too narrow for both words
    show(40, 40, w, 160, "Hello", 999, 1);
    const std::vector<int> oneLine = textRows(40, 40 + w, 40, 240);
    ASSERT_FALSE(oneLine.empty());
    std::vector<int> twoLines = oneLine;
    for (int row : oneLine) twoLines.push_back(row + lineHeight);
    show(40, 40, w, 160, "Hello Hello", 999, 1);
    EXPECT_EQ(textRows(40, 40 + w, 40, 240), twoLines);
}

TEST_F(TextBoxTest, LinesThatDoNotFitRunOverTheLowerEdge) {
    show(40, 40, 30, 40, "one two three four five six seven", 999, 1);
    // Seven lines from row 70 in a box that ends at row 80.
    const std::vector<int> rows = textRows(40, 320, 81, 240);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.back(), 70 + 6 * TTF_FontHeight(font()));
}

TEST_F(TextBoxTest, WithoutAFontTheBoxAndPictureAreDrawnWithoutText) {
    session.gameFont.reset();
    setHeroImage(16, 64);
    show(40, 40, 240, 160, "Hello there", 0, 0);
    EXPECT_EQ(pixel(45, 45), kBox);
    EXPECT_EQ(pixel(60, 60), kRowColour[1]);
    EXPECT_TRUE(textRows(0, 320, 0, 240).empty());
}

TEST_F(TextBoxTest, LinesAreLoggedAsWrittenAfterTheirCount) {
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    show(40, 40, 240, 160, "Say %s and %n then %d", 999, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("textbox num lines 1\nSay %s and %n then %d\n"), std::string::npos) << log;
}

TEST_F(TextBoxTest, ManyLinesAreAllLoggedAndNoneIsLost) {
    std::string text;
    for (int index = 0; index < 40; ++index) text += "line" + std::to_string(index) + " ";
    session.debugEnabled = 1;
    testing::internal::CaptureStdout();
    show(40, 40, 21, 160, text, 999, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("textbox num lines 40\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nline0\n"), std::string::npos);
    EXPECT_NE(log.find("\nline39\n"), std::string::npos);
}

}  // namespace

// --- Portraits ---

constexpr Uint32 kPortrait = 0x00e000;

// A speaker with a portrait shows it at its own size 10 pixels inside the box's
// corner, whatever the small-picture flag, clipped to the room its box leaves;
// the text starts beside it, level with its top.
TEST_F(TextBoxTest, APortraitIsShownAtItsOwnSizeBesideTheText) {
    struct Case {
        const char* name;
        int portraitW, portraitH;
        int x, y, w, h;
        bool hero;
        int small;
        int shownW, shownH;
    };
    const Case cases[] = {
        {"small", 24, 24, 40, 40, 240, 160, false, 0, 24, 24},
        {"small, small flag", 24, 24, 40, 40, 240, 160, false, 1, 24, 24},
        {"tall", 40, 120, 40, 40, 240, 160, false, 0, 40, 120},
        {"too large", 200, 200, 40, 40, 240, 160, false, 0, 110, 140},
        {"too tall for a low box", 30, 90, 20, 20, 200, 60, false, 0, 30, 40},
        {"the hero's", 32, 48, 10, 10, 300, 100, true, 0, 32, 48},
        {"box past the area: the whole area", 64, 64, 300, 40, 240, 160, false, 0, 64, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.objects.resize(1);
        const int speaker = addStripObject(16);
        session.objects[static_cast<size_t>(speaker)].portrait = makeSurface(c.portraitW, c.portraitH, kPortrait);
        session.heroId = c.hero ? speaker : 0;
        show(c.x, c.y, c.w, c.h, "Hello", c.hero ? 0 : speaker, c.small);
        const bool whole = c.x + c.w > 320;
        const int left = (whole ? 0 : c.x) + 10, top = (whole ? 0 : c.y) + 10;
        EXPECT_EQ(pixel(left, top), kPortrait);
        EXPECT_EQ(pixel(left + c.shownW - 1, top + c.shownH - 1), kPortrait);
        EXPECT_EQ(pixel(left - 1, top), kBox);
        EXPECT_EQ(pixel(left, top - 1), kBox);
        EXPECT_NE(pixel(left + c.shownW, top + 1), kPortrait);
        EXPECT_NE(pixel(left, top + c.shownH), kPortrait);
        // The text begins 10 pixels right of the shown portrait, level with its top.
        const int textLeft = left + c.shownW + 10;
        const std::vector<int> rows = textRows(textLeft, textLeft + 40, top - 10, top + 40);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), top);
        EXPECT_LT(rows.front(), top + TTF_FontHeight(font()));
        EXPECT_TRUE(textRows(left, textLeft, top, top + 40).empty());
    }
}

// The text beside a portrait is wrapped to the width left of it.
TEST_F(TextBoxTest, TextBesideAPortraitWrapsToTheWidthLeft) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const PortraitSize portrait{100, 50};
    const TextBoxLayout plain = layoutTextBox(font(), 320, 240, 40, 40, 240, 160, text, 0);
    const TextBoxLayout beside = layoutTextBox(font(), 320, 240, 40, 40, 240, 160, text, 0, &portrait);
    EXPECT_EQ(plain.textLeft, 50);
    EXPECT_EQ(beside.textLeft, 160);
    EXPECT_EQ(beside.textTop, 50);
    EXPECT_GT(beside.lines.size(), plain.lines.size());
    EXPECT_LT(beside.textRight(), 40 + 240 - 10);
    EXPECT_TRUE(beside.hasPortrait);
    EXPECT_FALSE(beside.portrait.clipped);
}

// The room a box leaves a portrait: half its width less the margins, its height less the margins.
TEST_F(TextBoxTest, PortraitRoomIsHalfTheBoxAcrossAndTheBoxDown) {
    struct Case {
        long long w, h, roomW, roomH;
    };
    const Case cases[] = {{240, 160, 110, 140}, {320, 240, 150, 220}, {20, 20, 0, 0}, {-50, -50, 0, 0},
                          {LLONG_MAX / 4, 100, LLONG_MAX / 8 - 10, 80}};
    for (const Case& c : cases) {
        const PortraitSize room = portraitRoom(c.w, c.h);
        EXPECT_EQ(room.w, c.roomW) << c.w;
        EXPECT_EQ(room.h, c.roomH) << c.h;
    }
}
