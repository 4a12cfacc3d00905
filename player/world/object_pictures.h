// Making the pictures of the object catalogue: whole picture files, cut-outs of
// picture sheets (tiles of a grid with margin and spacing, or rectangles in
// pixels) and speakers' portraits, each in the display format.
#pragma once

#include <map>
#include <string>

#include "sdl_handles.h"
#include "xml_text.h"

// A picture sheet read during one load of the catalogue.
struct HeldSheet {
    SurfacePtr surface;  // display format with alpha, blending off; none when it could not be read
    bool seeThrough = false;  // some pixel of it is not fully opaque
};

// What one load of the catalogue's pictures works with.
struct PictureLoad {
    std::string file;  // the catalogue's name in the game's folder, named in every debug line
    // Every sheet read so far, by file name in "images", kept until the load
    // ends: a sheet is decoded once however its objects alternate. One that
    // could not be read is kept as none and not read again in this load.
    std::map<std::string, HeldSheet> sheets;
};

// Makes object `id`'s picture from its "image" element: the whole file, or a
// cut-out with "x" or "px"; none (with a debug line) when it cannot be made.
// `overFloor`, when given, receives the see-through copy of an opaque cut-out
// that has clear pixels in the sheet, drawn over a zone's floor (none otherwise).
SurfacePtr objectPicture(PictureLoad& load, int id, xmlNode* node, SurfacePtr* overFloor = nullptr);

// Makes object `id`'s portrait from its "portrait" element: the whole file at its
// own size, with its alpha channel when it has one; none (with a debug line) when
// it cannot be made.
SurfacePtr portraitPicture(PictureLoad& load, int id, xmlNode* node);
