#include "data_place.h"

#include <algorithm>

#include "game_files.h"
#include "ini_lines.h"
#include "platform_state.h"
#include "xml_library.h"

std::string gameFileName(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

std::string gameRelativeName(const std::string& path) {
    const std::string prefix = platformState().GameDir + "/";
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
    return path;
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
