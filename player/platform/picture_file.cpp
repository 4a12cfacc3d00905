/*
 * Turns a picture file into an SDL surface or a reason why there is none. loadGamePicture calls
 * readGamePicture, which resolves the name to a path; readPictureFile fetches the bytes, and
 * decodePicture picks the decoder by their signature, so the file's extension plays no part in
 * that choice. A failure at any step travels back as a DecodedPicture without a surface, which
 * loadGamePicture turns into a log line.
 */
#include "picture_file.h"

#include <utility>

#include "data_place.h"
#include "file_io.h"
#include "game_files.h"
#include "jpeg_decode.h"
#include "png_decode.h"

namespace {

// The eight bytes every PNG file begins with.
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A JPEG's start-of-image marker and the first byte of the next marker.
constexpr unsigned char kJpegSignature[] = {0xff, 0xd8, 0xff};

// Tells whether `bytes` begin with the `count` bytes of `signature`.
bool beginsWith(const std::string& bytes, const unsigned char* signature, std::size_t count) {
    // Comes first so that the loop cannot read past the end of a file shorter than the signature.
    if (bytes.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<unsigned char>(bytes[i]) != signature[i]) return false;
    return true;
}

// A refused picture with its reason.
DecodedPicture refused(std::string problem) {
    return DecodedPicture{nullptr, std::move(problem)};
}

}  // namespace

PictureFormat pictureFormat(const std::string& bytes) {
    if (beginsWith(bytes, kPngSignature, sizeof kPngSignature)) return PictureFormat::Png;
    if (beginsWith(bytes, kJpegSignature, sizeof kJpegSignature)) return PictureFormat::Jpeg;
    return PictureFormat::Other;
}

DecodedPicture decodePicture(const std::string& bytes) {
    // An empty file would match neither signature anyway; caught here, it gets a more exact
    // reason.
    if (bytes.empty()) return refused("the file is empty");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (pictureFormat(bytes)) {
        case PictureFormat::Png: return decodePng(data, bytes.size());
        case PictureFormat::Jpeg: return decodeJpeg(data, bytes.size());
        case PictureFormat::Other: break;
    }
    return refused("not a PNG or JPEG picture");
}

DecodedPicture readPictureFile(const std::string& path) {
    std::string bytes;
    const ReadStatus status = readMediaFile(path, bytes);
    if (status != ReadStatus::Ok) return refused(std::string("cannot read it: ") + readStatusText(status));
    return decodePicture(bytes);
}

DecodedPicture readGamePicture(const std::string& folder, const std::string& name) {
    const std::optional<std::string> path = gameFilePath(folder, name);
    if (!path) return refused("no such file in the game");
    return readPictureFile(*path);
}

SurfacePtr loadGamePicture(const std::string& folder, const std::string& name) {
    DecodedPicture picture = readGamePicture(folder, name);
    // The missing surface, not the problem text, marks a failure.
    if (!picture.surface) {
        dataError(DataPlace{gameFileName(folder, name)}, "cannot load picture: " + picture.problem);
    }
    // Returning a member does not move it by itself; std::move hands the surface over, and it is
    // null after a failure.
    return std::move(picture.surface);
}
