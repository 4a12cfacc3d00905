// Pictures: any bytes are a picture file of a game, loaded as the player loads
// its pictures: by the object catalogue as a whole picture and as a sheet of
// cut-outs, as a cutscene picture fitted to the screen and composed on black,
// and as the window icon. A PNG input whose chunk checksums are wrong is also
// tried with them mended, so mutations get past libpng's checksum test.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <zlib.h>

#include "fuzz_support.h"
#include "object_catalogue.h"
#include "picture_file.h"
#include "session_state.h"
#include "transitions.h"
#include "window_icon.h"

namespace {

// The catalogue: object 1 the whole picture, object 2 a cut-out two tiles high, object 3 one tile.
const std::string kCatalogue =
    "<objects><object id=\"1\"><image>picture</image></object>"
    "<object id=\"2\"><image x=\"1\" y=\"1\" frames=\"2\" h=\"2\">picture</image></object>"
    "<object id=\"3\"><image x=\"0\" y=\"0\">picture</image></object></objects>";

// The scratch game folder.
std::string gameFolder;

// Starts the video with the game's surface and makes the scratch game folder:
// "images/picture" is the input; "images/icon" and the "cutscenes" folder are
// links to it inside the game.
void startGame() {
    startDummyVideo();
    session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
    gameFolder = makeScratchFolder("quon-fuzz-pictures");
    std::filesystem::create_directories(gameFolder + "/images");
    std::filesystem::create_symlink("picture", gameFolder + "/images/icon");
    std::filesystem::create_directory_symlink("images", gameFolder + "/cutscenes");
    session.GameDir = gameFolder;
}

// Reads a big-endian 32-bit number at `at`.
uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A PNG with every whole chunk's checksum recomputed (other bytes stay).
std::string withMendedChecksums(std::string bytes) {
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = bigEndian(bytes, at);
        if (length > bytes.size() - at - 12) break;
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), typeAndData, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

// Checks a decoded picture against the limits, or that a refusal says why.
void checkDecoded(const DecodedPicture& decoded) {
    if (!decoded.surface) {
        fuzzCheck(!decoded.problem.empty(), "a refused picture says why");
        return;
    }
    const SDL_Surface* surface = decoded.surface.get();
    fuzzCheck(decoded.problem.empty(), "a decoded picture has no problem");
    fuzzCheck(surface->w >= 1 && surface->h >= 1 && surface->w <= kMaxPictureSide && surface->h <= kMaxPictureSide,
              "each side is within the limit");
    fuzzCheck(static_cast<long long>(surface->w) * surface->h <= kMaxPicturePixels, "the pixels are within the limit");
}

// Loads the picture file as the catalogue, a cutscene and the window icon do.
void loadAsTheGameDoes(const std::string& bytes) {
    std::ofstream(gameFolder + "/images/picture", std::ios::binary | std::ios::trunc) << bytes;
    const DecodedPicture decoded = decodePicture(bytes);
    checkDecoded(decoded);

    loadObjectCatalogueText(kCatalogue, "objects.xml");
    fuzzCheck(session.objects.size() == 4, "the catalogue has its four entries");
    const SDL_Surface* whole = session.objects[1].image.get();
    fuzzCheck(!whole || !decoded.surface || (whole->w == decoded.surface->w && whole->h == decoded.surface->h),
              "the whole picture keeps its size");
    fuzzCheck(decoded.surface || (!whole && !session.objects[2].image && !session.objects[3].image),
              "a refused picture gives the objects none");
    session.objects.clear();

    SurfacePtr frame = frameFromPicture(readGamePicture("cutscenes", "picture").surface);
    fuzzCheck(!frame || (frame->w == 320 && frame->h == 240), "a cutscene frame fills the screen");

    SurfacePtr icon = chooseWindowIcon();
    fuzzCheck(icon && icon->w <= kMaxIconSide && icon->h <= kMaxIconSide, "the window always has an icon");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzzInputText(data, size);
    loadAsTheGameDoes(bytes);
    if (pictureFormat(bytes) == PictureFormat::Png) {
        const std::string mended = withMendedChecksums(bytes);
        if (mended != bytes) loadAsTheGameDoes(mended);
    }
    return 0;
}
