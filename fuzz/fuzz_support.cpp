/*
 * A broken rule is printed to stderr and ends in abort, so libFuzzer sees it as a crash; text
 * comparison ends in the same check after printing both texts. Scratch folders are listed as they
 * are made and removed by one handler at normal exit. An abort runs no exit handlers, so a failed
 * check leaves them on disk.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL.h>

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
        // Without the unsigned cast, byte 0xc3 in a signed char would print as \xffffffc3, not
        // \xc3.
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
    // Stops at the end of the shorter text: "ab" against "abc" differs at byte 2.
    const auto parted = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    std::fprintf(stderr, "texts differ at byte %zu\n", static_cast<size_t>(parted.first - first.begin()));
    printEscaped("first", first);
    printEscaped("second", second);
    fuzzCheck(false, what);
}

std::string fuzzInputText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

namespace {

// The scratch folders made so far, removed when the run ends.
std::vector<std::string>& scratchFolders() {
    static std::vector<std::string> folders;
    return folders;
}

// Removes every scratch folder.
void removeScratchFolders() {
    for (const std::string& folder : scratchFolders()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

}  // namespace

std::string makeScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the real path.
    fuzzCheck(mkdtemp(pattern.data()) != nullptr, "a scratch folder is made");
    // Calling scratchFolders() first builds the list before the handler is registered; exit runs
    // in reverse order, so the handler still finds the list alive.
    if (scratchFolders().empty()) std::atexit(removeScratchFolders);
    scratchFolders().push_back(pattern);
    return pattern;
}

void startDummyVideo() {
    // SDL_Init reads this variable, so it has to be set first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    fuzzCheck(SDL_Init(SDL_INIT_VIDEO) == 0, "SDL starts");
    fuzzCheck(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE) != nullptr, "a video mode is set");
}
