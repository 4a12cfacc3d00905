#include "font_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The bytes a stream reads and where it stands in them.
struct StreamBytes {
    std::string bytes;
    long long at = 0;
};

// The bytes of stream `ops`.
StreamBytes& bytesOf(SDL_RWops* ops) {
    return *static_cast<StreamBytes*>(ops->hidden.unknown.data1);
}

// Moves the stream's position as fseek does; -1, position unchanged, outside the bytes.
int seekStream(SDL_RWops* ops, int offset, int whence) {
    StreamBytes& stream = bytesOf(ops);
    const long long size = static_cast<long long>(stream.bytes.size());
    long long base = 0;
    if (whence == RW_SEEK_CUR) base = stream.at;
    if (whence == RW_SEEK_END) base = size;
    const long long target = base + offset;
    if (target < 0 || target > size) {
        SDL_SetError("seek outside the font's bytes");
        return -1;
    }
    stream.at = target;
    return static_cast<int>(target);
}

// Reads up to `count` objects of `size` bytes as fread does; returns how many were read whole.
int readStream(SDL_RWops* ops, void* into, int size, int count) {
    StreamBytes& stream = bytesOf(ops);
    if (size <= 0 || count <= 0) return 0;
    const long long left = static_cast<long long>(stream.bytes.size()) - stream.at;
    const long long whole = std::min<long long>(count, left / size);
    if (whole <= 0) return 0;
    std::memcpy(into, stream.bytes.data() + stream.at, static_cast<size_t>(whole * size));
    stream.at += whole * size;
    return static_cast<int>(whole);
}

// Refuses every write: the stream is read-only.
int writeStream(SDL_RWops*, const void*, int, int) {
    SDL_SetError("the font's bytes are read-only");
    return -1;
}

// Frees the bytes and the stream.
int closeStream(SDL_RWops* ops) {
    if (!ops) return 0;
    delete static_cast<StreamBytes*>(ops->hidden.unknown.data1);
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

SDL_RWops* owningMemoryStream(std::string bytes) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) return nullptr;
    ops->seek = seekStream;
    ops->read = readStream;
    ops->write = writeStream;
    ops->close = closeStream;
    ops->hidden.unknown.data1 = new StreamBytes{std::move(bytes), 0};
    return ops;
}
