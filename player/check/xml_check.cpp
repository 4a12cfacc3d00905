/*
 * Loads an XML catalogue and supplies the warnings that checks of its elements have in common. A
 * caller first gets the document from readCheckedCatalogue, then walks the elements itself and
 * passes them one by one to the other functions. Those report at the element's line and leave the
 * tree unchanged. Unknown names and malformed numbers are warnings, while a catalogue that cannot
 * be read or parsed is an error.
 */
#include "xml_check.h"

#include <algorithm>

#include "bom_check.h"
#include "data_place.h"
#include "game_files.h"
#include "text.h"

namespace {

// Wraps names in angle brackets: "<a>, <b> and <c>".
std::string elementNames(const std::vector<std::string>& names) {
    std::vector<std::string> wrapped;
    for (const std::string& name : names) wrapped.push_back("<" + name + ">");
    return nameList(wrapped);
}

// Tells whether `text` is blanks, an optional sign and digits, and blanks.
bool isWholeNumberText(const std::string& raw) {
    // Works on a copy, so the caller can still quote the text with its blanks.
    std::string text = raw;
    trimSpaces(text);
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Rejects empty text and a lone sign; without this, all_of over no characters would return
    // true. Only the form is judged, not whether the number fits an int.
    if (text.size() == start) return false;
    return std::all_of(text.begin() + static_cast<long>(start), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

XmlDocPtr readCheckedCatalogue(CheckContext& check, const std::string& name) {
    std::string bytes;
    // Both failures return a null document after adding an error, so callers must test the result
    // before using it.
    if (!readGameFile("", name, bytes)) {
        check.findings.error(name, 0, "missing, not an ordinary file of the game, or too large: the game cannot use it");
        return nullptr;
    }
    // A byte order mark is only a warning here, and parsing goes on with the same bytes.
    if (hasByteOrderMark(bytes)) {
        reportByteOrderMark(check, name, Severity::Warning,
                            "the player's XML reader skips, but its settings and map readers do not");
    }
    XmlParseError error;
    XmlDocPtr doc = parseXmlText(bytes, name, error, true);
    if (!doc) {
        // The parser may fail without leaving a message, and the finding then gives "no root
        // element" as the reason.
        const std::string reason = error.seen && !error.message.empty() ? error.message : "no root element";
        const std::string what = error.refused ? "refused: " : "not well-formed XML: ";
        check.findings.error(name, error.line, what + reason + ": the player reads none of it");
    }
    return doc;
}

Place elementPlace(const std::string& file, const xmlNode* node) {
    return Place{file, elementLine(node)};
}

void checkAttributes(CheckContext& check, const std::string& file, const xmlNode* node,
                     const std::vector<std::string>& known) {
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        const std::string name = reinterpret_cast<const char*>(attribute->name);
        // Names must match exactly, including case: with "delay" known, "Delay" is reported.
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        const std::string element = reinterpret_cast<const char*>(node->name);
        const std::string hint = known.empty() ? "it takes none" : "known: " + nameList(known);
        // libxml2 keeps no line number for an attribute, so the finding stands at its element's
        // line.
        check.findings.warning(file, elementPlace(file, node).line,
                               "unknown attribute " + name + " of <" + element + "> is ignored (" + hint + ")");
    }
}

void unknownElement(CheckContext& check, const std::string& file, const xmlNode* node, const std::string& where,
                    const std::vector<std::string>& known, const std::string& kind) {
    // No lookup happens here: the caller has already found the name unknown, and the list only
    // fills the hint in the message.
    const std::string name = reinterpret_cast<const char*>(node->name);
    check.findings.warning(file, elementPlace(file, node).line,
                           "unknown " + kind + " <" + name + "> in " + where + " is ignored (known: " +
                               elementNames(known) + ")");
}

int checkedIntAttribute(CheckContext& check, const std::string& file, xmlNode* node, const char* name) {
    const std::optional<std::string> text = textAttribute(node, name);
    // A missing attribute gives no warning. Text such as "12px" does, with the number textToInt
    // makes of it.
    if (text && !isWholeNumberText(*text)) {
        const std::string element = reinterpret_cast<const char*>(node->name);
        check.findings.warning(file, elementPlace(file, node).line,
                               formatText("%s=%s of <%s> is not a whole number: the player reads %d", name,
                                          quoted(*text).c_str(), element.c_str(), textToInt(text->c_str())));
    }
    // The warning does not change the result: the caller gets what intAttribute reads, whether or
    // not the text was well formed.
    return intAttribute(node, name);
}
