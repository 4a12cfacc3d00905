// Checking the cut-outs of picture sheets in objects.xml: the attributes of an
// "image" element with "x" or "px", that the cut-out lies on its sheet, and
// that the sheet's size fits its tile grid with the margin and spacing given.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "check_context.h"
#include "xml_text.h"

// Checks the cut-out of "image" element `node` from sheet `file`, whose size is
// `sheet` (none when it does not load). Returns the size of the picture the
// player cuts (none without a sheet).
std::optional<std::pair<int, int>> checkCutOut(CheckContext& check, xmlNode* node, const std::string& file,
                                               const std::optional<std::pair<int, int>>& sheet);
