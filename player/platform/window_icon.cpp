/*
 * Finds a picture for the window's icon and hands it to SDL. The game's own picture is preferred;
 * a missing one leads silently, an unusable one after a warning, to an icon drawn here pixel by
 * pixel. The icon must be set after SDL's video starts and before the first video mode.
 */
#include "window_icon.h"

#include <optional>
#include <string>
#include <utility>

#include "data_place.h"
#include "game_files.h"
#include "picture_file.h"
#include "text.h"

namespace {

inline constexpr int kIconSide = 32;

// Tells whether (x, y) of the icon belongs to the letter: a ring and its tail.
bool onLetter(double x, double y) {
    const double dx = x - 15.5, dy = y - 15.5;
    const double distance2 = dx * dx + dy * dy;
    const bool ring = distance2 >= 6.0 * 6.0 && distance2 <= 9.5 * 9.5;
    // For whole pixels a squared difference up to 2.5 means x and y differ by at most 1: a
    // diagonal three pixels wide.
    const bool tail = x >= 17 && x <= 25 && y >= 17 && y <= 25 && (x - y) * (x - y) <= 2.5;
    return ring || tail;
}

}  // namespace

SurfacePtr drawPlayerIcon() {
    SurfacePtr icon(SDL_CreateRGBSurface(SDL_SWSURFACE, kIconSide, kIconSide, 32, 0x00ff0000, 0x0000ff00,
                                         0x000000ff, 0xff000000));
    if (!icon) return icon;
    auto* pixels = static_cast<Uint32*>(icon->pixels);
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            const double dx = x - 15.5, dy = y - 15.5;
            Uint32 colour = 0x00000000;                            // transparent
            if (dx * dx + dy * dy <= 15.5 * 15.5) colour = 0xff2a6fb0;  // the disc
            if (onLetter(x, y)) colour = 0xffffffff;
            // The pitch counts bytes and a pixel takes four: with a pitch of 128, row 2 starts at
            // pixel 64.
            pixels[y * icon->pitch / 4 + x] = colour;
        }
    }
    return icon;
}

SurfacePtr chooseWindowIcon() {
    const std::optional<std::string> path = gameFilePath("images", "icon", kMaxIconFileBytes);
    if (!path) return drawPlayerIcon();  // no icon: the player's own, without a word
    DecodedPicture icon = readPictureFile(*path);
    if (icon.surface && icon.surface->w <= kMaxIconSide && icon.surface->h <= kMaxIconSide)
        return std::move(icon.surface);
    // Only a decoded but oversized picture gets its size as the reason; after a failed decoding
    // the reader's reason stays.
    if (icon.surface) icon.problem = formatText("%d x %d pixels", icon.surface->w, icon.surface->h);
    dataWarning(DataPlace{gameFileName("images", "icon")},
                "cannot be used as the icon (" + icon.problem + "): the player's own icon is shown");
    return drawPlayerIcon();
}

void setWindowIcon() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // SDL would dereference a missing video device
    SurfacePtr icon = chooseWindowIcon();
    if (icon) SDL_WM_SetIcon(icon.get(), nullptr);
}
