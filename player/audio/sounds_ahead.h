// Sounds decoded ahead, while the player waits anyway (the logo screen waits
// for its key): the files of the game's "sounds" folder are decoded on a thread
// of their own, so that the sounds played as the game starts (the zone's
// ambient sound and object loops, the first action's sound) need not be decoded
// then. A sound takes a chunk decoded ahead only when the bytes it was read
// from are the very bytes the chunk was decoded from, so what plays, the debug
// lines and a missing or broken file stay as without it; a sound not decoded
// ahead is decoded when first played, as before.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdl_handles.h"

// Starts decoding, on a thread of its own, the files `paths` (at most
// kMostSoundsAhead of them, read whole while they stay within kMostBytesAhead
// in all); files that cannot be read, would pass that bound, are not sounds or
// do not decode are left out without a word. Nothing when decoding is already
// under way. Without `openMixer`, nothing when the mixer is closed; with it,
// the thread first runs `openMixer` and decodes only if the mixer is open then.
void startDecodingAhead(const std::vector<std::string>& paths, std::function<void()> openMixer = {});

// Asks the decoding to stop after the file under way and waits for it. The
// mixer is used by one thread at a time: call before the player's own thread
// decodes, loads music or closes the mixer again.
void finishDecodingAhead();

// Waits until the decoding has gone through every file (tests; the player
// stops it with finishDecodingAhead instead).
void waitUntilDecodedAhead();

// Takes the chunk decoded ahead from the file `path` when `bytes` are what it
// was decoded from; none otherwise, or while the decoding still runs.
ChunkPtr takeDecodedAhead(const std::string& path, const std::string& bytes);

// Frees every chunk decoded ahead and not taken (before the mixer closes).
void dropDecodedAhead();

// The sound files of the current game to decode ahead: the regular files (not
// links) of "sounds" in each of the game's folders, the user folder's copy of a
// name first, at most kMostSoundsAhead, each at most kMostBytesAhead; the paths
// are those the game's files gateway gives for the same names.
std::vector<std::string> gameSoundsToDecodeAhead();

// The most files decoded ahead, and the most bytes read for them in all.
inline constexpr std::size_t kMostSoundsAhead = 64;
inline constexpr std::size_t kMostBytesAhead = std::size_t{32} << 20;
