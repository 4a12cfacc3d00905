/*
 * Ends a fuzz run with a message on standard error as soon as a property does not hold. Both
 * checks end in one abort, which libFuzzer records as a crash together with the input that caused
 * it.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The LeakSanitizer runtime calls this by name at startup, so the C linkage and the exact spelling
// must stay.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUON_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

void fuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

namespace {

// Prints a text with its bytes escaped, so control characters stay visible.
void printEscaped(const char* label, const std::string& text) {
    std::fprintf(stderr, "%s (%zu bytes): \"", label, text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0xe9 could print as
        // \xffffffe9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            std::fprintf(stderr, "\\%c", c);
        } else if (byte >= 0x20 && byte < 0x7f) {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", byte);
        }
    }
    std::fprintf(stderr, "\"\n");
}

}  // namespace

void fuzzCheckEqual(const std::string& first, const std::string& second, const char* what) {
    if (first == second) return;
    // Both ends are passed, so the search stops at the shorter text: "ab" against "abc" parts at
    // byte 2.
    const auto parted = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    std::fprintf(stderr, "texts differ at byte %zu\n", static_cast<size_t>(parted.first - first.begin()));
    printEscaped("first", first);
    printEscaped("second", second);
    fuzzCheck(false, what);
}

std::string fuzzInputText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
