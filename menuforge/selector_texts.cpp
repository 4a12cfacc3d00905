/*
 * Builds the selector game's object and action catalogues, zone settings and map as strings,
 * without touching any file. The texts are tied together by numbers: the game at index k has
 * object id, action id and map cell k + 2, after hero 0 and floor 1. Both catalogues therefore
 * need the same game list in the same order, and the map and settings need its size.
 */
#include "selector_texts.h"

#include <cmath>

#include "text.h"

namespace {

// The number of bytes of a UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xc0 and 0xc1 could only begin overlong forms, so they fall through to 0, as do continuation
    // bytes.
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// Tells whether text[pos] starts a well-formed UTF-8 sequence of `length` bytes
// (no overlong form, no surrogate, nothing above U+10FFFF).
bool wellFormedSequence(const std::string& text, size_t pos, int length) {
    // Must come first: it keeps the reads below inside the text when a sequence is cut off at the
    // end.
    if (length == 0 || pos + length > text.size()) return false;
    const auto byte = [&](int i) { return static_cast<unsigned char>(text[pos + i]); };
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return false;
    }
    if (length == 3 && byte(0) == 0xe0 && byte(1) < 0xa0) return false;  // overlong
    if (length == 3 && byte(0) == 0xed && byte(1) >= 0xa0) return false;  // surrogate
    if (length == 4 && byte(0) == 0xf0 && byte(1) < 0x90) return false;  // overlong
    if (length == 4 && byte(0) == 0xf4 && byte(1) >= 0x90) return false;  // above U+10FFFF
    return true;
}

// The escape of one ASCII character, or null when it stands as it is.
const char* asciiEscape(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        default: break;
    }
    const auto byte = static_cast<unsigned char>(c);
    // Line breaks become "?" too; among the control characters only tab is kept.
    return (byte < 0x20 && c != '\t') || byte == 0x7f ? "?" : nullptr;
}

}  // namespace

SelectorGrid selectorGrid(int games) {
    SelectorGrid grid;
    if (games <= 0) return grid;
    grid.rows = static_cast<int>(std::lround(std::sqrt(static_cast<double>(games))));
    // One extra column is always enough, since rounding down means games is at most rows * rows +
    // rows. Five games give 2 rows and 3 columns; seven round up to 3 rows and 3 columns.
    grid.columns = grid.rows * grid.rows < games ? grid.rows + 1 : grid.rows;
    grid.width = 3 * grid.columns;
    grid.height = 3 * grid.rows;
    return grid;
}

std::string escapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const int length = sequenceLength(static_cast<unsigned char>(text[pos]));
        if (length == 1) {
            const char* escape = asciiEscape(text[pos]);
            if (escape) out += escape; else out += text[pos];
            ++pos;
        } else if (wellFormedSequence(text, pos, length)) {
            out.append(text, pos, length);
            pos += length;
        } else {
            out += '?';
            ++pos;
        }
    }
    return out;
}

std::string iconElement(const std::string& dir, bool ownIcon) {
    if (!ownIcon) return "<image x=\"0\" y=\"1\">selector.png</image>";
    return "<image>" + escapeXml(dir) + "</image>";
}

std::string objectsText(const std::vector<ListedGame>& games, const std::vector<std::string>& images) {
    std::string text = "<objects>\n\n";
    text += "\t<object id=\"0\">\n\t\t<name>Hero</name>\n\t\t<image>herobob.png</image>\n\t</object>\n\n";
    text += "\t<object id=\"1\">\n\t\t<name>Floor</name>\n\t\t<walkable/>\n"
            "\t\t<image x=\"0\" y=\"0\">selector.png</image>\n\t</object>\n\n";
    for (size_t k = 0; k < games.size(); ++k) {
        const ListedGame& game = games[k];
        const std::string id = std::to_string(k + 2);
        text += "\t<object id=\"" + id + "\">\n\t\t<name>" + escapeXml(game.dir) + "</name>\n";
        text += "\t\t<description>" + escapeXml(game.name) + " by " + escapeXml(game.author) + "</description>\n\t\t";
        // The image element goes in unescaped, so it must already be finished XML, as iconElement
        // returns it. A list shorter than the games falls back to the default tile.
        text += k < images.size() ? images[k] : iconElement(game.dir, false);
        text += "\n\t\t<use user=\"0\" action=\"" + id + "\"/>\n\t</object>\n\n";
    }
    return text + "</objects>\n";
}

std::string actionsText(const std::vector<ListedGame>& games, const std::string& player) {
    std::string text = "<actions>\n\n";
    for (size_t k = 0; k < games.size(); ++k) {
        text += "\t<action id=\"" + std::to_string(k + 2) + "\">\n";
        // Escaping protects the XML but not the command line, which is split at blanks; listGames
        // has already dropped folder names that hold one.
        text += "\t\t<execl exe=\"" + escapeXml(player) + " -game " + escapeXml(games[k].dir) + "\"/>\n";
        text += "\t</action>\n\n";
    }
    return text + "</actions>\n";
}

// The hero starts at cell 0,0, which is floor in any non-empty grid because games stand only in
// the middle of their blocks.
std::string zoneIniText(const SelectorGrid& grid) {
    return formatText("[general]\nwidth=%d\nheight=%d\nhero_x=0\nhero_y=0\nhero_id=0\nhero_dir=1\n", grid.width,
                      grid.height);
}

std::string zoneMapText(int games) {
    const SelectorGrid grid = selectorGrid(games);
    std::string floorLine;
    for (int x = 0; x < grid.width; ++x) floorLine += "01,";
    floorLine += "\n";
    std::string text;
    // Blocks count from 1, so block + 1 equals the id k + 2. Two games give one row of two blocks,
    // whose middle line is "01,2,01,01,3,01,"; blocks beyond the last game are plain floor.
    int block = 1;
    for (int row = 0; row < grid.rows; ++row) {
        text += floorLine;
        for (int column = 0; column < grid.columns; ++column, ++block) {
            text += block <= games ? "01," + std::to_string(block + 1) + ",01," : "01,01,01,";
        }
        text += "\n" + floorLine;
    }
    return text;
}
