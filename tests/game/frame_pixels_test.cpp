// The frame as the frame loop composes it (zone layer, colour-keyed pictures,
// cached band) against the straightforward composition of reference_frame.h,
// pixel for pixel, on the demo's village and cottage: standing, walking at every
// step frame, tall objects at the edges, animated cells, the band gliding, a
// teleport fade, a zone smaller than the area, after a change, and bad input.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clock.h"
#include "frame.h"
#include "game_config.h"
#include "label_band.h"
#include "object_catalogue.h"
#include "reference_frame.h"
#include "render.h"
#include "session_fixture.h"
#include "teleport.h"
#include "test_files.h"
#include "zone_loader.h"

namespace {

namespace fs = std::filesystem;

class FramePixelsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        session.screenSurface = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
        ASSERT_NE(session.screenSurface, nullptr) << SDL_GetError();
        makeSurfaces(320, 240);
        // A copy of the demo, so that changed maps are saved in the scratch folder.
        const std::string demo = std::string(QUON_GAMES_DIR) + "/mossbrook";
        fs::create_directories(dir.at("game"));
        for (const char* part : {"game.ini", "objects.xml", "actions.xml", "images", "zones"}) {
            fs::copy(demo + "/" + part, dir.at(std::string("game/") + part), fs::copy_options::recursive);
        }
        fs::create_directories(dir.at("game/save"));
        session.GameDir = dir.at("game");
        gameClock().waitFrame = [] {};
        gameClock().ticks = [] { return Uint32{1000}; };
        readGameConfig();
        TTF_Init();
        session.gameFont.reset(TTF_OpenFont(QUON_TEST_FONT, session.fontSize));
        ASSERT_NE(session.gameFont, nullptr);
        loadObjectCatalogue();
    }
    void TearDown() override {
        SessionTest::TearDown();
        TTF_Quit();
        SDL_Quit();
    }

    // Makes the frame surfaces w x h in the screen's format.
    void makeSurfaces(int w, int h) {
        const SDL_PixelFormat* f = session.screenSurface->format;
        for (SurfacePtr* s : {&session.gameSurface, &session.fadeSurface}) {
            s->reset(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, 0));
        }
        SDL_FillRect(session.fadeSurface.get(), nullptr, 0);
        SDL_SetAlpha(session.fadeSurface.get(), SDL_SRCALPHA, SDL_ALPHA_TRANSPARENT);
        session.screenWidth = w;
        session.screenHeight = h;
    }

    // The colours of gameSurface (bits outside the colour masks are no part of the picture).
    static std::vector<Uint32> colours() {
        SDL_Surface* s = session.gameSurface.get();
        const Uint32 mask = s->format->Rmask | s->format->Gmask | s->format->Bmask;
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) out.push_back(row[x] & mask);
        }
        return out;
    }

    // Composes the frame both ways from the current state and expects the same pixels.
    void expectSameFrame(const std::string& what) {
        const int scroll = session.labelScroll, step = session.labelScrollStep;
        composeGameFrame();
        const std::vector<Uint32> real = colours();
        const int scrolled = session.labelScroll, stepped = session.labelScrollStep;
        session.labelScroll = scroll;
        session.labelScrollStep = step;
        reference::composeFrame();
        const std::vector<Uint32> expected = colours();
        session.labelScroll = scrolled;
        session.labelScrollStep = stepped;
        int differing = 0, first = -1;
        for (size_t i = 0; i < real.size(); ++i) {
            if (real[i] == expected[i]) continue;
            if (first < 0) first = static_cast<int>(i);
            ++differing;
        }
        const int w = session.gameSurface->w;
        EXPECT_EQ(differing, 0) << what << ": first at (" << first % w << ", " << first / w << ") "
                                << std::hex << real[static_cast<size_t>(std::max(first, 0))] << " instead of "
                                << expected[static_cast<size_t>(std::max(first, 0))];
        ++compared;
    }

    // Runs `count` frames of the loop, comparing a composition after each.
    void framesCompared(int count, const std::string& what) {
        for (int i = 0; i < count; ++i) {
            runFrame();
            expectSameFrame(what + " frame " + std::to_string(i) + " step " + std::to_string(session.stepFrame));
        }
    }

    ScratchDir dir;
    int compared = 0;
};

TEST_F(FramePixelsTest, StandingAndWalkingEveryWayAtEveryStepFrame) {
    struct Walk {
        const char* name;
        int column, row, facingPlusOne;
        int* input;
    };
    const Walk walks[] = {
        {"standing at the start", 0, 0, 0, nullptr},
        {"right on the path", 14, 23, 1, &session.inputRight},
        {"left on the path", 28, 23, 3, &session.inputLeft},
        {"down the street", 20, 17, 2, &session.inputDown},
        {"up the street", 20, 22, 4, &session.inputUp},
        {"right past the pier", 33, 25, 1, &session.inputRight},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        loadZone("village", walk.column, walk.row, walk.facingPlusOne);
        expectSameFrame(std::string(walk.name) + " before the first frame");
        if (walk.input) *walk.input = 1;
        framesCompared(40, walk.name);
        if (walk.input) *walk.input = 0;
    }
}

TEST_F(FramePixelsTest, TallObjectsAndWaterAtTheZonesEdgesAndEveryAnimationFrame) {
    const int cells[][2] = {{0, 0}, {39, 0}, {0, 29}, {39, 29}, {1, 8}, {36, 6}, {30, 12}, {12, 27}};
    for (const auto& cell : cells) {
        loadZone("village", cell[0], cell[1], 1);
        for (int counter = 0; counter < 30; ++counter) {
            session.animationCounter = counter;
            expectSameFrame("cell " + std::to_string(cell[0]) + "," + std::to_string(cell[1]) + " counter " +
                            std::to_string(counter));
        }
    }
}

TEST_F(FramePixelsTest, TheHeroSpriteAnywhereAroundTheRows) {
    loadZone("village", 20, 15, 2);
    const int baseX = session.heroScreenX, baseY = session.heroScreenY;
    for (int dy = -40; dy <= 40; dy += 3) {
        for (int dx : {-30, -17, -1, 0, 7, 300}) {
            session.heroScreenX = baseX + dx;
            session.heroScreenY = baseY + dy;
            expectSameFrame("sprite moved " + std::to_string(dx) + "," + std::to_string(dy));
        }
    }
}

TEST_F(FramePixelsTest, TheBandGlidesUnderALongDescription) {
    loadZone("village", 3, 25, 1);
    session.objects[3].description = std::string(300, 'W') + " the end";
    updateLabel(session.heroX, session.heroY);
    ASSERT_NE(session.labelSurface, nullptr);
    ASSERT_GT(session.labelSurface->w, 320);
    for (int i = 0; i < 400; ++i) expectSameFrame("glide " + std::to_string(i));
    // A colour the blend cannot match gets boxRGBA itself; every alpha is tried.
    for (int alpha : {0, 1, 127, 128, 129, 200, 254, 255}) {
        session.fontBackground = RgbaColor{250, 3, 128, static_cast<Uint8>(alpha)};
        expectSameFrame("band alpha " + std::to_string(alpha));
    }
}

TEST_F(FramePixelsTest, ATeleportFadeOutAndIn) {
    loadZone("village", 12, 20, 2);
    requestTeleport("cottage", 4, 5, 3, std::nullopt);
    framesCompared(40, "teleport");
    EXPECT_EQ(session.currentZone.name, "cottage");
}

TEST_F(FramePixelsTest, AZoneSmallerThanTheAreaAndAnAreaSmallerThanTheScreen) {
    loadZone("cottage", 0, 0, 0);
    session.inputRight = 1;
    framesCompared(40, "cottage");
    session.inputRight = 0;
    makeSurfaces(400, 300);
    session.areaWidth = 320;
    session.areaHeight = 240;
    session.areaOffsetX = 40;
    session.areaOffsetY = 30;
    loadZone("village", 20, 20, 1);
    session.inputRight = 1;
    framesCompared(20, "margins");
}

TEST_F(FramePixelsTest, AfterChangesOfCellsAndOfTheHeroPicture) {
    loadZone("village", 14, 23, 1);
    session.inputRight = 1;
    framesCompared(5, "before the change");
    struct Change {
        int column, row, id;
    };
    // Grass to a tall tree, to water, to an object without a picture (id 11 is
    // not defined), to an id beyond the table, and a tree back to grass.
    const Change changes[] = {{15, 22, 30}, {16, 24, 20}, {17, 23, 11}, {18, 22, 70000}, {0, 22, 1}};
    for (const Change& change : changes) {
        session.currentZone.setCell(change.column, change.row, change.id);
        saveZoneMap("village", WhichZone::Current);
        reloadCurrentZone();
        framesCompared(3, "after change to " + std::to_string(change.id));
    }
    // The hero's picture changes in the middle of a step, then the hero has none.
    session.heroId = 96;
    framesCompared(6, "coat");
    session.heroId = 11;
    framesCompared(3, "no hero picture");
    // The catalogue read again gives new pictures.
    reloadObjectCatalogue();
    framesCompared(3, "after the catalogue's reload");
}

TEST_F(FramePixelsTest, AZoneOfNoCells) {
    fs::create_directories(dir.at("game/zones"));
    dir.write("game/zones/empty.ini", "[general]\nwidth=0\nheight=0\nhero_x=0\nhero_y=0\nhero_id=95\n");
    dir.write("game/zones/empty.map", "");
    loadZone("village", 14, 23, 1);
    framesCompared(2, "village");
    loadZone("empty", 0, 0, 0);
    session.currentZone.width = 0;
    session.currentZone.height = 0;
    session.currentZone.cells.clear();
    framesCompared(3, "no cells");
    loadZone("village", 14, 23, 1);
    framesCompared(2, "village again");
}

// A floor for the village's 40 x 30 cells: grass, water (animated), path, none,
// a tree (tall: only its lowest square), an id beyond the table, in turn.
std::string villageFloor() {
    const int ids[] = {1, 20, 3, -1, 30, 70000};
    std::string text;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) text += std::to_string(ids[(column + 2 * row) % 6]) + ",";
        text += "\n";
    }
    return text;
}

// Gives `object` a see-through copy of its picture: its columns 0 to 4 clear, 5 to 9 half clear.
void seeThroughCopy(ObjectDef& object) {
    ASSERT_NE(object.image, nullptr);
    SDL_Surface* image = object.image.get();
    setOverFloorPicture(object, SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0xff0000,
                                                                0xff00, 0xff, 0xff000000)));
    SDL_Surface* copy = object.overFloorPicture();
    ASSERT_NE(copy, nullptr);
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            const Uint32 pixel =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch)[x];
            SDL_GetRGB(pixel, image->format, &r, &g, &b);
            const Uint8 alpha = x % 16 < 5 ? 0 : (x % 16 < 10 ? 128 : 255);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch)[x] =
                SDL_MapRGBA(copy->format, r, g, b, alpha);
        }
    }
}

TEST_F(FramePixelsTest, AFloorBeneathTheVillageWhileWalkingAnimatingAndAfterAChange) {
    dir.write("game/zones/village.floor.map", villageFloor());
    // The demo's tiles are opaque: some get see-through copies, clear on the
    // left, half clear in the middle.
    for (int id : {3, 4, 50, 54}) seeThroughCopy(session.objects[static_cast<size_t>(id)]);
    loadZone("village", 20, 17, 2);
    ASSERT_EQ(session.currentZone.floor.size(), 1200u);
    composeGameFrame();
    const std::vector<Uint32> floored = colours();
    std::vector<int> floor = std::move(session.currentZone.floor);
    session.currentZone.floor.clear();
    composeGameFrame();
    EXPECT_NE(colours(), floored) << "the floor shows through the see-through copies";
    session.currentZone.floor = std::move(floor);
    session.inputDown = 1;
    framesCompared(40, "down the street over the floor");
    session.inputDown = 0;
    for (int counter = 0; counter < 30; ++counter) {
        session.animationCounter = counter;
        expectSameFrame("counter " + std::to_string(counter));
    }
    loadZone("village", 39, 29, 1);
    expectSameFrame("the far corner");
    session.currentZone.setCell(38, 28, 30);
    saveAndRefreshCurrentZone();
    ASSERT_EQ(session.currentZone.floor.size(), 1200u);
    framesCompared(3, "after a change");
    reloadObjectCatalogue();
    framesCompared(3, "after the catalogue's reload");
}

TEST(LabelBand, BlendsLikeBoxRGBAForTheDemoColour) {
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0));
    EXPECT_TRUE(bandBlendsLikeBox(surface.get(), RgbaColor{0x1c, 0x24, 0x3c, 0xd0}));
}

}  // namespace
