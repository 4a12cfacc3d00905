#include "state_digest.h"

#include <optional>
#include <string>

#include "session_state.h"

namespace {

// Adds values to a 64-bit FNV-1a digest.
class Digest {
public:
    // Adds one byte.
    void byte(std::uint8_t value) {
        value_ ^= value;
        value_ *= 0x100000001b3ull;
    }

    // Adds a number as 4 bytes, lowest first.
    void number(int value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(bits >> shift));
    }

    // Adds a text: its length, then its bytes.
    void text(const std::string& value) {
        number(static_cast<int>(value.size()));
        for (const char c : value) byte(static_cast<std::uint8_t>(c));
    }

    // Adds a text that may be missing: whether it is there, then the text.
    void maybeText(const std::optional<std::string>& value) {
        number(value ? 1 : 0);
        if (value) text(*value);
    }

    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Adds the zone the hero is in: name, size and cells.
void addZone(Digest& digest, const Zone& zone) {
    digest.text(zone.name);
    digest.number(zone.width);
    digest.number(zone.height);
    digest.number(static_cast<int>(zone.cells.size()));
    for (const int cell : zone.cells) digest.number(cell);
}

// Adds the hero and the camera.
void addHero(Digest& digest, const SessionState& state) {
    for (const int value : {state.worldLoaded, state.heroX, state.heroY, state.heroDir, state.heroId, state.heroMoving,
                            state.stepFrame, state.turnDelay, state.scrollX, state.scrollY}) {
        digest.number(value);
    }
}

// Adds the pending actions: the delayed ones, the teleport with its follow-up, the used cell.
void addPending(Digest& digest, const SessionState& state) {
    for (const DelayedAction& action : state.delayedActions) {
        digest.maybeText(action.actionList);
        if (!action.actionList) continue;
        digest.number(action.due);
        digest.number(action.x);
        digest.number(action.y);
        digest.maybeText(action.zone);
    }
    for (const int value : {state.teleportState, state.fadeOutCounter, state.fadeInCounter, state.teleportX,
                            state.teleportY, state.teleportDir, state.useCellX, state.useCellY}) {
        digest.number(value);
    }
    digest.text(state.teleportZone);
    digest.maybeText(state.afterTeleportAction);
}

}  // namespace

std::uint64_t gameStateDigest(const SessionState& state) {
    Digest digest;
    addZone(digest, state.currentZone);
    addHero(digest, state);
    for (const int item : state.inventory) digest.number(item);
    addPending(digest, state);
    digest.text(state.lastLabel);
    return digest.value();
}

std::uint64_t sessionStateDigest() { return gameStateDigest(session); }
