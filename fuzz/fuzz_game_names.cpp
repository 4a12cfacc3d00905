// The gateway's check of file names from game data: every name it lets through,
// joined to a folder and normalised, still lies inside that folder, and a plain
// file name names an entry of the folder itself.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "game_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = fuzzInputText(data, size);
    const bool safe = isSafeGameName(name);
    const bool plain = isPlainFileName(name);
    fuzzCheck(!plain || safe, "a plain file name is a safe name");
    fuzzCheck(!isGameFolderName(name) || plain, "a game folder name is a plain file name");
    if (!safe) return 0;
    fuzzCheck(name.find('\0') == std::string::npos, "a safe name holds no NUL byte");
    fuzzCheck(name.find('\\') == std::string::npos, "a safe name holds no backslash");
    const std::filesystem::path joined = (std::filesystem::path("/game/images") / name).lexically_normal();
    const std::string normal = joined.string();
    fuzzCheck(normal.rfind("/game/images/", 0) == 0 || normal == "/game/images/",
              "a safe name joined to its folder stays inside it");
    if (plain) {
        fuzzCheck(joined.parent_path() == std::filesystem::path("/game/images"),
                  "a plain file name names an entry of the folder itself");
    }
    return 0;
}
