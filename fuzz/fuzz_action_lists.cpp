// Action lists and the cell addresses of "change": the input's first line is a
// "from" address, resolved for action cells at the edges of the int range, the
// rest is an action list, split and read as performActionList does.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "action_list.h"
#include "fuzz_support.h"
#include "session_state.h"
#include "text.h"

namespace {

// Action cells to resolve every address for: ordinary ones and the int range's edges.
constexpr int kBases[] = {0, 1, -1, 7, INT_MAX, INT_MIN};

// The pieces of `list` between ";" that are not empty, all of them.
std::vector<std::string> nonEmptyPieces(const std::string& list) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : list) {
        if (c != ';') {
            piece.push_back(c);
        } else if (!piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

// Splits the list and checks the pieces against a plain reading of it.
void checkActionList(const std::string& list) {
    const std::vector<std::string> ids = splitActionList(list);
    std::vector<std::string> expected = nonEmptyPieces(list);
    if (expected.size() > kMaxListIds) expected.resize(kMaxListIds);
    fuzzCheck(ids == expected, "an action list splits into its first non-empty pieces");
    for (const std::string& id : ids) textToInt(id.c_str());
}

// Resolves `from` for the action cell (x, y) with and without a zone of its own.
void checkAddress(const std::string& from, int x, int y) {
    const size_t dot = from.find('.');
    const bool ownCell = dot == std::string::npos || dot + 1 == from.size();
    for (const std::optional<std::string>& zone : {std::optional<std::string>("cave"), std::optional<std::string>()}) {
        CellAddress address;
        if (!resolveCellAddress(from, x, y, zone, address)) continue;
        fuzzCheck(!address.zone.empty(), "a resolved address names a zone");
        if (ownCell) fuzzCheck(address.x == x && address.y == y, "an address without x part is the action's cell");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session.currentZone.name = "village";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzInputText(data, size);
    const size_t lineEnd = input.find('\n');
    const std::string from = input.substr(0, lineEnd);
    const std::string list = lineEnd == std::string::npos ? input : input.substr(lineEnd + 1);
    for (const int x : kBases) {
        for (const int y : kBases) checkAddress(from, x, y);
    }
    checkActionList(list);
    return 0;
}
