#include "ogg_length.h"

#include <algorithm>

#include "byte_fields.h"

namespace {

// An Ogg page header before its segment table, the capture pattern it starts with,
// and where the granule position, the stream's serial number and the segment count lie.
constexpr std::size_t kPageHeader = 27;
constexpr const char* kCapturePattern = "OggS";
constexpr std::size_t kGranuleAt = 6;
constexpr std::size_t kSerialAt = 14;
constexpr std::size_t kSegmentsAt = 26;
// The granule position of a page on which no packet ends (-1), and the first
// of those the reader takes as negative, which no stream has.
constexpr std::uint64_t kNoGranule = UINT64_MAX;
constexpr std::uint64_t kFirstNegative = std::uint64_t{1} << 63;

// `a` + `b`, or kUnboundedFrames when the sum does not fit.
std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > kUnboundedFrames - b ? kUnboundedFrames : a + b;
}

}  // namespace

std::uint64_t oggFramesBound(const std::string& bytes) {
    std::uint64_t total = 0;
    std::uint64_t runLargest = 0;
    std::uint64_t runSerial = 0;
    bool inRun = false;
    for (std::size_t at = bytes.find(kCapturePattern); at != std::string::npos;
         at = bytes.find(kCapturePattern, at + 1)) {
        if (at + kPageHeader > bytes.size()) break;
        // A page is read whole or not at all; its segment table at least must be there.
        const std::size_t segments = static_cast<unsigned char>(bytes[at + kSegmentsAt]);
        if (at + kPageHeader + segments > bytes.size()) continue;
        // The reader splits a file into chained streams where the serial number
        // changes, and a serial number may come back in a later stream: each run
        // of one serial number counts on its own.
        const std::uint64_t serial = littleEndian(bytes, at + kSerialAt, 4);
        if (!inRun || serial != runSerial) {
            total = saturatingSum(total, runLargest);
            runLargest = 0;
            runSerial = serial;
            inRun = true;
        }
        const std::uint64_t granule = littleEndian(bytes, at + kGranuleAt, 8);
        if (granule == kNoGranule) continue;
        if (granule >= kFirstNegative) return kUnboundedFrames;
        runLargest = std::max(runLargest, granule);
    }
    return saturatingSum(total, runLargest);
}
