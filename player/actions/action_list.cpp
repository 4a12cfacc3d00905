/*
 * Turns the catalogue's short texts into values for the running action: a list into its ids, still
 * as text, and a cell address into a zone, column and row. An address is cut at its first dot and
 * then at its commas, and each coordinate is read against the acting cell. Whether the cell lies
 * inside the zone is left to the caller.
 */
#include "action_list.h"

#include <algorithm>
#include <climits>

#include "log.h"
#include "text.h"
#include "world_state.h"

std::vector<std::string> splitActionList(const std::string& list) {
    std::vector<std::string> ids;
    size_t start = 0;
    // Empty pieces do not count towards the limit: "4;;5" gives "4" and "5". After a closing ";"
    // start equals the size, and the last pass adds nothing.
    while (start <= list.size() && ids.size() < kMaxListIds) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

int readCoordinate(const std::string& part, int base) {
    if (part.find("!this") == std::string::npos) return textToInt(part.c_str());
    // Worked out in 64 bits: a base near the end of the int range moved by any
    // int cannot overflow there, and the clamped result lies outside every zone.
    long long value = base;
    const size_t plus = part.find('+');
    // With base 5, "!this+2" gives 7 and "!this-2" gives 3.
    if (plus != std::string::npos) value = static_cast<long long>(base) + textToInt(part.c_str() + plus + 1);
    const size_t minus = part.find('-');
    if (minus != std::string::npos) value = static_cast<long long>(base) - textToInt(part.c_str() + minus + 1);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool resolveCellAddress(const std::string& from, int x, int y, const std::optional<std::string>& zone,
                        CellAddress& address, const DataPlace& place) {
    const size_t dot = from.find('.');
    std::string zonePart = from.substr(0, dot);
    // Without a zone of its own, "!this" means the zone the hero is in.
    if (zonePart == "!this") zonePart = zone.value_or(worldState().currentZone.name);
    if (zonePart.empty()) {
        dataError(place, "change: " + from + " names no zone");
        return false;
    }
    address.zone = zonePart;
    address.x = x;
    address.y = y;
    // A zone alone, or one ending in its dot, means the acting cell's own x and y in that zone.
    if (dot == std::string::npos || dot + 1 == from.size()) return true;
    const std::string rest = from.substr(dot + 1);
    const size_t comma = rest.find(',');
    // The address is already partly filled here, so it may be used only when the result is true.
    if (comma == std::string::npos) {
        dataError(place, "change: " + from + " has no row");
        return false;
    }
    const size_t secondComma = rest.find(',', comma + 1);
    address.x = readCoordinate(rest.substr(0, comma), x);
    address.y = readCoordinate(rest.substr(comma + 1, secondComma == std::string::npos ? std::string::npos
                                                                                      : secondComma - comma - 1),
                               y);
    return true;
}
