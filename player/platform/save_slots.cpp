#include "save_slots.h"

#include <charconv>
#include <cstdio>
#include <iomanip>
#include <set>
#include <sstream>
#include <vector>

#include "clock.h"
#include "file_io.h"
#include "game_files.h"
#include "ini.h"
#include "later_writes.h"
#include "pending_save.h"
#include "save_claim.h"
#include "save_journal.h"
#include "save_names.h"
#include "text.h"

namespace {

// The slot in use and where its time played was when it was taken into use.
struct SlotClock {
    int slot = 1;
    long long playedMs = 0;
    Uint32 startTicks = 0;
};

SlotClock& slotClock() {
    static SlotClock clock;
    return clock;
}

// Tells whether `slot` is a slot number.
bool validSlot(int slot) {
    return slot >= 1 && slot <= kSaveSlotCount;
}

// Reads a whole non-negative decimal number; none when `text` is not one.
std::optional<long long> parseCount(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end || value < 0) return std::nullopt;
    return value;
}

// Writes one standard-error line: file `path` cannot be read, and what happens instead.
// Each file is told once per run, however often the slots are looked at.
void reportDamaged(const std::string& path, const std::string& instead) {
    static std::set<std::string> told;
    if (!told.insert(path).second) return;
    std::fprintf(stderr, "quon-player: %s is damaged: %s\n", path.c_str(), instead.c_str());
    std::fflush(stderr);
}

// The zone save.ini text names, as the saved game reads it.
std::string zoneOfSavedGame(const std::string& text, const std::string& path) {
    iniOpenText(text, path);
    std::string zone = iniReadText("general", "zone", "zone1");
    iniClose();
    return zone;
}

// Takes `line` of slot.ini into `info`; false when it is no line slot.ini holds.
bool takeInfoLine(const std::string& line, SlotInfo& info, int& seen) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "zone") {
        info.zone = value;
        seen |= 1;
    } else if (key == "played") {
        const std::optional<long long> played = parseCount(value);
        if (!played) return false;
        info.playedMs = *played;
        seen |= 2;
    } else if (key == "date") {
        info.date = value;
        seen |= 4;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string slotFolderName(int slot) {
    if (!validSlot(slot) || slot == 1) return saveFolderName();
    return saveFolderName() + std::to_string(slot);
}

bool isSlotFolderName(const std::string& folder) {
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
        if (folder == slotFolderName(slot)) return true;
    }
    return false;
}

std::string slotInfoFileName() {
    return "slot.ini";
}

std::string lastSlotFileName() {
    return "slots.ini";
}

int currentSaveSlot() {
    return slotClock().slot;
}

void useSaveSlot(int slot) {
    if (!validSlot(slot)) return;
    // What the slot in use asked for lands in it before the folder changes.
    commitPendingSave();
    finishLaterWrites();
    slotClock().slot = slot;
    claimSaveFolder();
    rememberLastSlot(slot);
    const SlotSummary summary = slotSummary(slot);
    startSlotClock(summary.state == SlotState::Saved ? summary.info.playedMs : 0);
}

std::string slotInfoText(const SlotInfo& info) {
    return "zone=" + info.zone + "\nplayed=" + std::to_string(info.playedMs) + "\ndate=" + info.date + "\n";
}

std::optional<SlotInfo> parseSlotInfo(const std::string& text) {
    SlotInfo info;
    int seen = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;  // cut short
        if (!takeInfoLine(text.substr(start, end - start), info, seen)) return std::nullopt;
        start = end + 1;
    }
    if (seen != 7) return std::nullopt;
    return info;
}

SlotSummary slotSummary(int slot) {
    SlotSummary summary;
    const std::optional<std::string> folder = slotFolderPath(slot);
    if (!folder) return summary;
    std::string saved;
    if (readCommittedFile(*folder, savedGameFileName(), saved) != ReadStatus::Ok) return summary;
    std::string text;
    const ReadStatus status = readCommittedFile(*folder, slotInfoFileName(), text);
    if (status == ReadStatus::Missing) {
        // A save of an earlier version: its zone is known, its time and date are not.
        summary.state = SlotState::Saved;
        summary.info.zone = zoneOfSavedGame(saved, *folder + "/" + savedGameFileName());
        return summary;
    }
    const std::optional<SlotInfo> info = status == ReadStatus::Ok ? parseSlotInfo(text) : std::nullopt;
    if (!info) {
        reportDamaged(*folder + "/" + slotInfoFileName(), "the slot is shown as empty; its files are kept");
        summary.state = SlotState::Damaged;
        return summary;
    }
    summary.state = SlotState::Saved;
    summary.info = *info;
    return summary;
}

bool anySlotSaved() {
    return continueSlot().has_value();
}

std::optional<int> firstEmptySlot() {
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
        if (slotSummary(slot).state == SlotState::Empty) return slot;
    }
    return std::nullopt;
}

int lastUsedSlot() {
    const std::string folder = saveSlotsFolder();
    if (folder.empty()) return 1;
    const std::string path = folder + "/" + lastSlotFileName();
    std::string text;
    const ReadStatus status = readRegularFile(path, text);
    if (status == ReadStatus::Missing) return 1;
    const std::string prefix = "last=";
    if (status == ReadStatus::Ok && text.size() > prefix.size() + 1 && text.compare(0, prefix.size(), prefix) == 0 &&
        text.back() == '\n') {
        const std::optional<long long> slot = parseCount(text.substr(prefix.size(), text.size() - prefix.size() - 1));
        if (slot && validSlot(static_cast<int>(*slot))) return static_cast<int>(*slot);
    }
    reportDamaged(path, "slot 1 is taken as the last used");
    return 1;
}

std::optional<int> continueSlot() {
    const int last = lastUsedSlot();
    if (slotSummary(last).state == SlotState::Saved) return last;
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
        if (slot != last && slotSummary(slot).state == SlotState::Saved) return slot;
    }
    return std::nullopt;
}

bool rememberLastSlot(int slot) {
    const std::string folder = saveSlotsFolder();
    if (folder.empty() || !validSlot(slot)) return false;
    // A player that plays on a copy of another player's slot keeps nothing.
    if (savesElsewhere()) return true;
    const std::string path = folder + "/" + lastSlotFileName();
    const std::string text = "last=" + std::to_string(slot) + "\n";
    std::string now;
    const ReadStatus status = readRegularFile(path, now);
    // Slot 1 is the last used of a game that never chose one: nothing to write.
    if ((status == ReadStatus::Ok && now == text) || (status == ReadStatus::Missing && slot == 1)) return true;
    if (writeFileAtomic(path, text)) return true;
    std::fprintf(stderr, "quon-player: cannot write %s: the last used slot is not kept\n", path.c_str());
    std::fflush(stderr);
    return false;
}

bool copySlotIntoUse(int from, int to) {
    if (!validSlot(from) || !validSlot(to) || from == to) return false;
    const std::optional<std::string> source = slotFolderPath(from);
    if (!source) return false;
    // The game is read whole first: the source may be a scratch copy that goes with the switch.
    std::vector<SaveFileChange> changes;
    std::set<std::string> copied;
    for (const std::string& name : committedFileNames(*source)) {
        std::string bytes;
        if (readCommittedFile(*source, name, bytes) != ReadStatus::Ok) continue;
        copied.insert(name);
        changes.push_back(SaveFileChange{name, std::move(bytes)});
    }
    useSaveSlot(to);
    // A slot another player holds is played on a copy: nothing is written into it.
    const std::optional<std::string> target = savesElsewhere() ? std::nullopt : saveFolderPath(true);
    if (!target) return false;
    for (const std::string& name : committedFileNames(*target)) {
        if (copied.count(name) == 0) changes.push_back(SaveFileChange{name, std::nullopt});
    }
    return commitSaveFiles(*target, changes);
}

SlotInfo currentSlotInfo(const std::string& zone) {
    const SlotClock& clock = slotClock();
    SlotInfo info;
    info.zone = zone;
    info.playedMs = clock.playedMs + static_cast<Uint32>(gameClock().ticks() - clock.startTicks);
    const std::time_t now = slotDateClock()();
    if (const std::tm* local = std::localtime(&now)) {
        std::ostringstream date;
        date << std::put_time(local, "%Y-%m-%d %H:%M");
        info.date = date.str();
    }
    return info;
}

void startSlotClock(long long playedMs) {
    slotClock().playedMs = playedMs;
    slotClock().startTicks = gameClock().ticks();
}

std::function<std::time_t()>& slotDateClock() {
    static std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    return clock;
}

std::string playedText(long long playedMs) {
    const long long minutes = playedMs / 60000;
    return formatText("%lld:%02lld", minutes / 60, minutes % 60);
}
