#include "data_place.h"

#include <algorithm>
#include <optional>

#include "game_files.h"
#include "ini_lines.h"
#include "platform_state.h"
#include "xml_library.h"

std::string gameFileName(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

namespace {

// `path` without `folder` and the "/" after it; none when it does not start so.
std::optional<std::string> pathInside(const std::string& path, const std::string& folder) {
    const std::string prefix = folder + "/";
    // The slash belongs to the compared prefix, so "games/ab/x.map" does not count as inside
    // "games/a".
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return path.substr(prefix.size());
}

}  // namespace

std::string gameRelativeName(const std::string& path) {
    for (const std::string& base : gameFolderCandidates(platformState().GameDir)) {
        if (auto inside = pathInside(path, base)) return *inside;
    }
    return pathInside(path, platformState().GameDir).value_or(path);
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    const std::size_t end = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

DataPlace iniEntryPlace(const std::string& folder, const std::string& name, const std::string& group,
                        const std::string& key) {
    DataPlace place{gameFileName(folder, name)};
    std::string text;
    if (!readGameFile(folder, name, text)) return place;
    const IniLines lines = indexIniLines(text);
    const auto entry = lines.entries.find({group, key});
    if (entry != lines.entries.end()) place.line = static_cast<int>(entry->second);
    return place;
}

int elementLine(const xmlNode* node) {
    const long line = xml().getLineNo(node);
    return line > 0 && line < 0x7fffffff ? static_cast<int>(line) : 0;
}
