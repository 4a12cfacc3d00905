// objects.xml: any bytes are read as the object catalogue. The game folder is a
// scratch folder whose "images" hold one small picture sheet, "sheet.png", so
// whole pictures, portraits and cut-outs with any numbers (tiles with margin and
// spacing, rectangles in pixels) are made from it; every other
// picture the catalogue names is missing.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "object_catalogue.h"
#include "png_writer.h"
#include "session_state.h"

namespace {

// The sheet: 4 x 3 tiles of 16 pixels, saved as an RGB PNG.
constexpr int kSheetWidth = 64;
constexpr int kSheetHeight = 48;

// Makes the scratch game folder with its picture sheet.
void makeGameFolder() {
    const std::string gameFolder = makeScratchFolder("quon-fuzz-objects");
    std::filesystem::create_directories(gameFolder + "/images");
    SurfacePtr sheet(SDL_CreateRGBSurface(SDL_SWSURFACE, kSheetWidth, kSheetHeight, 32, 0xff0000, 0xff00, 0xff,
                                          0xff000000));
    fuzzCheck(sheet != nullptr, "the picture sheet is made");
    SDL_FillRect(sheet.get(), nullptr, 0x80ff8000);
    std::string png;
    fuzzCheck(encodePng(sheet.get(), png), "the picture sheet is encoded");
    std::ofstream(gameFolder + "/images/sheet.png", std::ios::binary) << png;
    session.GameDir = gameFolder;
}

// Checks the size of an object's picture: a cut-out (in tiles with any margin
// and spacing, or in pixels) is never larger than the sheet.
void checkPicture(const SDL_Surface* image) {
    if (!image) return;
    fuzzCheck(image->w > 0 && image->h > 0 && image->w <= kSheetWidth && image->h <= kSheetHeight,
              "a picture is no larger than the sheet");
}

// Checks an object's portrait: the whole sheet, the only picture there is.
void checkPortrait(const SDL_Surface* portrait) {
    if (!portrait) return;
    fuzzCheck(portrait->w == kSheetWidth && portrait->h == kSheetHeight, "a portrait is the whole picture");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startDummyVideo();
    session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
    makeGameFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadObjectCatalogueText(fuzzInputText(data, size), "objects.xml");
    const size_t count = session.objects.size();
    fuzzCheck(count >= 1 && count <= static_cast<size_t>(kMaxObjectCount), "the table has 1 to the limit entries");
    for (const ObjectDef& object : session.objects) {
        checkPicture(object.image.get());
        checkPortrait(object.portrait.get());
    }
    session.objects.clear();
    return 0;
}
