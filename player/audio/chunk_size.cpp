/*
 * Works out from a sound's verdict how much memory it would take once converted to the mixer's
 * output, and words the refusal when that passes the cap. The output is queried afresh for each
 * judgement, with a worst case assumed while no mixer is open.
 */
#include "chunk_size.h"

#include <algorithm>

#include "mixer_library.h"
#include "ogg_length.h"
#include "text.h"

namespace {

// `a` x `b`, or UINT64_MAX when the product does not fit.
std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// `bytes` in MiB with one decimal, rounded up, so that a size past a cap never reads as the cap.
std::string mebibytes(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    // Whole MiB and remainder are scaled apart so that the times ten cannot overflow; 1 MiB and 1
    // byte gives 10 + 1 tenths, "1.1 MiB".
    const std::uint64_t tenths = bytes / kMiB * 10 + ((bytes % kMiB) * 10 + kMiB - 1) / kMiB;
    return formatText("%llu.%llu MiB", static_cast<unsigned long long>(tenths / 10),
                      static_cast<unsigned long long>(tenths % 10));
}

}  // namespace

MixerOutput currentMixerOutput() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (mixer().querySpec(&rate, &format, &channels) == 0) return kWorstMixerOutput;
    // The low byte of an SDL audio format is its bits per sample: 16 gives 2 bytes.
    return MixerOutput{static_cast<unsigned>(std::max(rate, 0)), static_cast<unsigned>(std::max(channels, 0)),
                       static_cast<unsigned>((format & 0xff) / 8)};
}

std::uint64_t decodedChunkBytes(const SoundVerdict& verdict, const MixerOutput& output) {
    if (verdict.rate == 0) return 0;
    // The rate ratio rounded up: 8000 Hz played at 22050 counts 3 times, 44100 Hz once. The floor
    // of 1 matters only for an output rate of 0.
    const std::uint64_t stretch = std::max<std::uint64_t>(1, (output.rate + verdict.rate - 1) / verdict.rate);
    const std::uint64_t channels = std::max(verdict.channels, output.channels);
    const std::uint64_t sampleBytes = std::max(output.sampleBytes, 2u);
    return saturatingProduct(saturatingProduct(verdict.frames, stretch), channels * sampleBytes);
}

std::string chunkSizeProblem(const SoundVerdict& verdict) {
    if (verdict.frames == kUnboundedFrames) return "its Ogg pages claim an impossible number of samples";
    const MixerOutput output = currentMixerOutput();
    const std::uint64_t bytes = decodedChunkBytes(verdict, output);
    if (bytes <= kMostDecodedSoundBytes) return "";
    return formatText("it would take %s decoded for the mixer (%u Hz, %u channels), more than the %llu MiB a "
                      "sound effect or ambient sound may take",
                      mebibytes(bytes).c_str(), output.rate, output.channels,
                      static_cast<unsigned long long>(kMostDecodedSoundBytes >> 20));
}
