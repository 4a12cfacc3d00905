#include "game_name_case.h"

#include <algorithm>
#include <vector>

#include "file_system.h"
#include "game_files.h"
#include "path_rules.h"
#include "platform_state.h"

namespace {

// At most this many entries of a folder are looked at for a name in another case.
constexpr std::size_t kMostEntries = 10'000;

// Tells whether `a` and `b` are the same name but for the case of ASCII letters.
bool sameButForCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The parts of `name` between its "/".
std::vector<std::string> nameParts(const std::string& name) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (end > start) parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The entry of folder `folder` named `part`, or else the first (in name order)
// whose name differs from it only in case; none when there is neither.
std::optional<std::string> entryOf(const std::string& folder, const std::string& part) {
    if (pathStatus(folder + "/" + part, false).kind != EntryKind::Missing) return part;
    std::optional<std::vector<std::string>> entries = folderEntryNames(folder, kMostEntries);
    if (!entries) return std::nullopt;
    std::sort(entries->begin(), entries->end());
    for (const std::string& entry : *entries) {
        if (sameButForCase(entry, part)) return entry;
    }
    return std::nullopt;
}

// The file under `base` whose name differs from `name` only in case; none when
// there is `name` itself or no such file.
std::optional<std::string> otherCaseUnder(const std::string& base, const std::string& name) {
    if (pathStatus(base + "/" + name, false).kind != EntryKind::Missing) return std::nullopt;
    std::string folder = base;
    std::string found;
    for (const std::string& part : nameParts(name)) {
        const std::optional<std::string> entry = entryOf(folder, part);
        if (!entry) return std::nullopt;
        folder += "/" + *entry;
        found += (found.empty() ? "" : "/") + *entry;
    }
    if (found == name || pathStatus(folder, false).kind != EntryKind::Regular) return std::nullopt;
    return found;
}

}  // namespace

std::optional<std::string> gameNameInOtherCase(const std::string& name) {
    // Windows finds a file whatever the case of its name: there the name is the file's.
    if (kWindowsPaths || name.empty() || !isSafeGameName(name)) return std::nullopt;
    for (const std::string& base : gameFolderCandidates(platformState().GameDir)) {
        if (pathStatus(base + "/" + name, false).kind != EntryKind::Missing) return std::nullopt;
        if (std::optional<std::string> found = otherCaseUnder(base, name)) return found;
    }
    return std::nullopt;
}

std::optional<std::string> nameInOtherCaseUnder(const std::string& base, const std::string& name) {
    if (kWindowsPaths || name.empty() || !isSafeGameName(name)) return std::nullopt;
    return otherCaseUnder(base, name);
}

std::string caseDifferenceText(const std::string& what, const std::string& named, const std::string& file) {
    return what + " is named " + named + " in the game; the file is " + file +
           ": names differ in case, which fails on Linux";
}
