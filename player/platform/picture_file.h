// The one way a picture a game names reaches the player: its file is read
// through the game files gateway, recognised by its first bytes and decoded
// from memory. Only PNG (through libpng) and JPEG (through libjpeg) are taken,
// each into the surface SDL_image's loader makes of it, and none larger than
// the limits of picture_limits.h; anything else is refused with its reason.
#pragma once

#include <string>

#include "picture_limits.h"

// The picture formats a game may use, told from the first bytes of the file.
enum class PictureFormat { Png, Jpeg, Other };

// Tells which format `bytes` begin with: the PNG signature, or a JPEG's start
// of image followed by a marker.
PictureFormat pictureFormat(const std::string& bytes);

// Decodes a PNG or JPEG held in `bytes`; any other content, an empty one, one
// over the limits or broken data gives no surface and the reason.
DecodedPicture decodePicture(const std::string& bytes);

// Reads the file at `path` (which the gateway gave) whole, up to the media
// file cap, and decodes it.
DecodedPicture readPictureFile(const std::string& path);

// Reads picture `name` of the current game's folder `folder` ("images",
// "cutscenes") through the gateway and decodes it; a file the gateway does not
// give is refused as missing.
DecodedPicture readGamePicture(const std::string& folder, const std::string& name);

// Like readGamePicture, writing a debug line that names the file and the
// reason when it gives no surface.
SurfacePtr loadGamePicture(const std::string& folder, const std::string& name);
