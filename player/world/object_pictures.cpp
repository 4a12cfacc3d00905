#include "object_pictures.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include <SDL.h>

#include "data_message.h"
#include "data_place.h"
#include "image_cut.h"
#include "picture_file.h"
#include "platform_state.h"
#include "see_through.h"
#include "text.h"
#include "object_def.h"

namespace {

// Converts a picture to the display format, with an alpha channel when asked; none on failure.
SurfacePtr toDisplayFormat(SDL_Surface* picture, bool withAlpha) {
    return SurfacePtr(withAlpha ? SDL_DisplayFormatAlpha(picture) : SDL_DisplayFormat(picture));
}

// The place of element `node` of the catalogue.
DataPlace placeOf(const PictureLoad& load, const xmlNode* node) {
    return DataPlace{load.file, elementLine(node)};
}

// Loads a whole picture file, keeping its alpha channel when it has one; `what`
// names it in the debug lines ("picture", "portrait").
SurfacePtr loadWholePicture(const PictureLoad& load, int id, const xmlNode* node, const std::string& file,
                            const char* what) {
    const std::string picturePath = gameFileName("images", file);
    const DecodedPicture loaded = readGamePicture("images", file);
    if (!loaded.surface) {
        dataError(placeOf(load, node), formatText("object %d: cannot load %s %s: %s", id, what, picturePath.c_str(),
                                                  loaded.problem.c_str()));
        return nullptr;
    }
    SurfacePtr converted = toDisplayFormat(loaded.surface.get(), loaded.surface->format->Amask != 0);
    if (!converted) {
        dataError(placeOf(load, node),
                  formatText("object %d: cannot convert %s %s: %s", id, what, picturePath.c_str(), SDL_GetError()));
    }
    return converted;
}

// Reads a sheet into the held slot: display format with alpha, blending off so
// that cut-outs copy colour and alpha values as they are.
// `node` is the first "image" element that asks for it.
void readSheet(const PictureLoad& load, const xmlNode* node, const std::string& name, HeldSheet& sheet) {
    ++objectState().sheetLoads;
    const std::string sheetPath = gameFileName("images", name);
    const DecodedPicture loaded = readGamePicture("images", name);
    if (!loaded.surface) {
        dataError(placeOf(load, node),
                  formatText("cannot load picture sheet %s: %s", sheetPath.c_str(), loaded.problem.c_str()));
        return;
    }
    sheet.surface = toDisplayFormat(loaded.surface.get(), true);
    if (!sheet.surface) {
        dataError(placeOf(load, node), formatText("cannot convert picture sheet %s: %s", sheetPath.c_str(), SDL_GetError()));
        return;
    }
    SDL_SetAlpha(sheet.surface.get(), 0, SDL_ALPHA_OPAQUE);
    sheet.seeThrough = hasSeeThroughPixels(sheet.surface.get(), 0, 0, sheet.surface->w, sheet.surface->h);
}

// Returns the sheet named `file`, reading it the first time this load asks for it; none when it can't be read.
SDL_Surface* sheetNamed(PictureLoad& load, const xmlNode* node, const std::string& file) {
    const auto [entry, added] = load.sheets.try_emplace(file);
    if (added) readSheet(load, node, file, entry->second);
    return entry->second.surface.get();
}

// Copies the part of `piece` that lies on the sheet into `picture`; the rest stays empty.
void copyPiece(SDL_Surface* sheet, const CutPiece& piece, SDL_Surface* picture) {
    const long long fromX = std::max(piece.fromX, 0LL);
    const long long fromY = std::max(piece.fromY, 0LL);
    const long long toX = std::min({piece.fromX + piece.w, static_cast<long long>(sheet->w),
                                    piece.fromX - piece.toX + picture->w});
    const long long toY = std::min({piece.fromY + piece.h, static_cast<long long>(sheet->h),
                                    piece.fromY - piece.toY + picture->h});
    if (fromX >= toX || fromY >= toY) return;
    const long long targetX = piece.toX + fromX - piece.fromX;
    const long long targetY = piece.toY + fromY - piece.fromY;
    // SDL 1.2 rectangles place with 16-bit coordinates; parts beyond them stay empty.
    if (std::max({fromX, fromY, targetX, targetY}) > SHRT_MAX) return;
    SDL_Rect source{static_cast<Sint16>(fromX), static_cast<Sint16>(fromY), static_cast<Uint16>(toX - fromX),
                    static_cast<Uint16>(toY - fromY)};
    SDL_Rect target{static_cast<Sint16>(targetX), static_cast<Sint16>(targetY), 0, 0};
    SDL_BlitSurface(sheet, &source, picture, &target);
}

// Reports the problems of an "image" element's attributes as debug lines.
void reportProblems(const PictureLoad& load, int id, const xmlNode* node, const std::vector<CutProblem>& problems) {
    for (const CutProblem& problem : problems) {
        const std::string message = formatText("object %d: %s", id, problem.message.c_str());
        if (problem.error) {
            dataError(placeOf(load, node), message);
        } else {
            dataWarning(placeOf(load, node), message);
        }
    }
}

// Makes an empty picture of the cut-out's size in the sheet's colour layout with `alphaMask`.
SurfacePtr blankCutOut(const SDL_Surface* sheet, const ImageCut& cut, Uint32 alphaMask) {
    const SDL_PixelFormat* format = sheet->format;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(cutWidth(cut)),
                                           static_cast<int>(cutHeight(cut)), format->BitsPerPixel, format->Rmask,
                                           format->Gmask, format->Bmask, alphaMask));
}

// The cut-out with the sheet's transparency, drawn in place of the opaque one
// over a floor; none when every pixel of it is opaque (on an opaque sheet, all
// of a cut-out that lies on it: one reaching past the sheet is clear there).
SurfacePtr overFloorPicture(const HeldSheet& held, const ImageCut& cut) {
    SDL_Surface* sheet = held.surface.get();
    if (!held.seeThrough && cutInsideSheet(cut, sheet->w, sheet->h)) return nullptr;
    SurfacePtr picture = blankCutOut(sheet, cut, sheet->format->Amask);
    if (!picture) return nullptr;
    forEachPiece(cut, [&](const CutPiece& piece) { copyPiece(sheet, piece, picture.get()); });
    if (!hasSeeThroughPixels(picture.get(), 0, 0, picture->w, picture->h)) return nullptr;
    return toDisplayFormat(picture.get(), true);
}

// Cuts an object's picture out of a sheet. A cut-out one tile (16 pixels) high is
// opaque (the alpha mask of gameSurface, which has none); a taller one keeps the sheet's alpha.
// `overFloor`, when given, receives the see-through copy of an opaque cut-out (overFloorPicture).
SurfacePtr cutPicture(PictureLoad& load, int id, xmlNode* node, const std::string& file, SurfacePtr* overFloor) {
    std::vector<CutProblem> problems;
    const ImageCut asked = readImageCut(node, problems);
    reportProblems(load, id, node, problems);
    SDL_Surface* sheet = sheetNamed(load, node, file);
    if (!sheet) {
        dataError(placeOf(load, node), formatText("object %d: no picture, sheet %s not loaded", id,
                                                  gameFileName("images", file).c_str()));
        return nullptr;
    }
    const SDL_Surface* frame = platformState().gameSurface.get();
    const Uint32 alphaMask = asked.keepsAlpha() ? sheet->format->Amask : (frame ? frame->format->Amask : 0);
    problems.clear();
    const ImageCut cut = limitToSheet(asked, sheet->w, sheet->h, problems);
    reportProblems(load, id, node, problems);
    SurfacePtr picture = blankCutOut(sheet, cut, alphaMask);
    if (!picture) {
        dataError(placeOf(load, node), formatText("object %d: cannot make picture: %s", id, SDL_GetError()));
        return nullptr;
    }
    forEachPiece(cut, [&](const CutPiece& piece) { copyPiece(sheet, piece, picture.get()); });
    SurfacePtr converted = toDisplayFormat(picture.get(), alphaMask != 0);
    if (!converted) dataError(placeOf(load, node), formatText("object %d: cannot convert picture: %s", id, SDL_GetError()));
    if (converted && alphaMask == 0 && overFloor) *overFloor = overFloorPicture(load.sheets[file], cut);
    return converted;
}

}  // namespace

SurfacePtr objectPicture(PictureLoad& load, int id, xmlNode* node, SurfacePtr* overFloor) {
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        dataError(placeOf(load, node), formatText("object %d: <image> names no file: the object has no picture", id));
        return nullptr;
    }
    if (!isCutOut(node)) return loadWholePicture(load, id, node, *file, "picture");
    return cutPicture(load, id, node, *file, overFloor);
}

SurfacePtr portraitPicture(PictureLoad& load, int id, xmlNode* node) {
    const std::optional<std::string> file = elementText(node);
    if (!file) {
        dataError(placeOf(load, node),
                  formatText("object %d: <portrait> names no file: the object has no portrait", id));
        return nullptr;
    }
    return loadWholePicture(load, id, node, *file, "portrait");
}
