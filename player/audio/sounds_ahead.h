// Sounds decoded ahead, from the moment the logo waits for its key and on
// beside the game: the files of the game's "sounds" folder are decoded on a
// thread of their own, so that the sounds played as the game starts and later
// (a zone's ambient sound and object loops, an action's sound) need not be
// decoded when first played. On the handheld's single core the thread takes
// the time the frames leave (it runs at a lower priority than they do). A sound takes a chunk decoded ahead only when the bytes it was read
// from are the very bytes the chunk was decoded from, so what plays, the debug
// lines and a missing or broken file stay as without it; a sound not decoded
// ahead is decoded when first played, as before.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdl_handles.h"

// Starts decoding, on a thread of its own, the files `paths` in their order (at
// most kMostSoundsAhead of them, read whole while they stay within
// kMostBytesAhead in all); files that cannot be read, would pass that bound,
// are not sounds or do not decode are left out without a word. Nothing when
// decoding is already under way. Without `openMixer`, nothing when the mixer is
// closed; with it, the thread first runs `openMixer` and decodes only if the
// mixer is open then.
void startDecodingAhead(const std::vector<std::string>& paths, std::function<void()> openMixer = {});

// Waits until the thread has run its `openMixer` step (at once when it had
// none, or there is no thread); the decoding goes on.
void waitUntilOpenedAhead();

// Asks the decoding to stop after the file under way and waits for it: call
// before the mixer closes (the thread decodes for the open mixer's format).
// Decoding with the player's own thread meanwhile is safe: the two decode
// different files, and the mixer's playing state is not touched by a decode.
void finishDecodingAhead();

// Waits until the decoding has gone through every file (tests; the player
// stops it with finishDecodingAhead instead).
void waitUntilDecodedAhead();

// Takes the chunk decoded ahead from the file `path` when `bytes` are what it
// was decoded from; none otherwise. While the decoding runs: a file not begun
// yet is left out of it (the caller decodes it itself, sooner than the
// thread's turn would come), and the file under way is waited for.
ChunkPtr takeDecodedAhead(const std::string& path, const std::string& bytes);

// Keeps `chunk`, decoded from `bytes` of the file `path`, for takeDecodedAhead
// to give to the next sound read from the same bytes (a zone's sounds when it
// is left, for its next entry); freed instead when the chunks kept would pass
// kMostDecodedBytesKept in all. The mixer must be open.
void keepDecoded(const std::string& path, const std::string& bytes, ChunkPtr chunk);

// Frees every chunk decoded ahead or kept and not taken (before the mixer closes).
void dropDecodedAhead();

// The sound files of the current game to decode ahead: the regular files (not
// links) of "sounds" in each of the game's folders, the user folder's copy of a
// name first, at most kMostSoundsAhead, each at most kMostBytesAhead; the paths
// are those the game's files gateway gives for the same names.
std::vector<std::string> gameSoundsToDecodeAhead();

// The most files decoded ahead, and the most bytes read for them in all.
inline constexpr std::size_t kMostSoundsAhead = 64;
inline constexpr std::size_t kMostBytesAhead = std::size_t{32} << 20;
// The most bytes of samples held by chunks decoded ahead or kept, in all, that
// keepDecoded keeps to.
inline constexpr std::size_t kMostDecodedBytesKept = std::size_t{32} << 20;
// The decoding thread's niceness: above the frames', which come first.
inline constexpr int kAheadNiceness = 10;
