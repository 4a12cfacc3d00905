// Reading the texts that name actions and cells: action lists ("4;5;-1") and the
// cell addresses of "change" ("zone.x,y", "!this.!this+1,!this").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_message.h"

// At most this many ids of an action list are considered.
inline constexpr size_t kMaxListIds = 99;

// A cell address "zone.x,y" resolved for an action.
struct CellAddress {
    std::string zone;
    int x = 0, y = 0;
};

// Splits an action list at ";" into its non-empty pieces (at most kMaxListIds).
std::vector<std::string> splitActionList(const std::string& list);

// Reads one coordinate part of a cell address against its base: "!this" is the
// base, "+n" or "-n" after it moves from the base; a part without "!this" is a
// plain decimal number. A result beyond the int range is clamped to it.
int readCoordinate(const std::string& part, int base);

// Resolves a "from" text for an action at cell (x, y) of `zone` ("!this" without
// a zone means the current zone); false (with a line naming `place`, where the
// text is written) when it addresses no cell.
bool resolveCellAddress(const std::string& from, int x, int y, const std::optional<std::string>& zone,
                        CellAddress& address, const DataPlace& place = DataPlace{"actions.xml"});
