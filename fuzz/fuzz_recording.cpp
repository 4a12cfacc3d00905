// The recording of a sitting: any bytes are either refused with one message
// "FILE:LINE: error: MESSAGE" or read into a recording that, written again,
// reads back to the same text, with its events in stamp order; each picture
// fingerprint it holds is unpacked or refused, its means within their levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fingerprint_text.h"
#include "fuzz_support.h"
#include "sitting_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RecordingResult result = parseRecording(fuzzInputText(data, size), "fuzz.txt");
    if (!result.recording) {
        fuzzCheck(result.error.rfind("fuzz.txt:", 0) == 0, "an error names the file");
        fuzzCheck(result.error.find(": error: ") != std::string::npos, "an error says error");
        fuzzCheck(result.error.find('\n') == std::string::npos, "an error is one line");
        return 0;
    }
    fuzzCheck(result.error.empty(), "a recording read has no error");
    const Recording& recording = *result.recording;
    for (size_t i = 1; i < recording.items.size(); ++i) {
        fuzzCheck(!(recording.items[i].stamp < recording.items[i - 1].stamp), "events are in stamp order");
    }
    for (const RecordedScreen& screen : recording.screens) {
        if (screen.picture.empty()) continue;
        const std::optional<PictureFingerprint> fingerprint = readFingerprint(screen.picture);
        if (!fingerprint) continue;
        fuzzCheck(fingerprint->means.empty() ||
                      fingerprint->means.size() == fingerprintMeanCount(fingerprint->width, fingerprint->height),
                  "a fingerprint has the means of its size");
        for (const Uint8 mean : fingerprint->means) fuzzCheck(mean < kFingerprintLevels, "a mean is within its levels");
    }
    const std::string text = recordingText(recording);
    const RecordingResult again = parseRecording(text, "again.txt");
    fuzzCheck(again.recording.has_value(), "a recording written again is read");
    if (again.recording) fuzzCheckEqual(recordingText(*again.recording), text, "a recording reads back the same");
    return 0;
}
