/*
 * Finds elements and properties in a parsed Tiled document and turns attribute text into numbers.
 * tiledProperty walks two levels with childElements, which looks at direct children alone and
 * returns pointers still owned by the document tree. The number parsers accept the whole trimmed
 * text or fail, leaving the caller's value untouched.
 */
#include "tiled_xml.h"

#include "data_place.h"
#include "text.h"
#include "xml_text.h"

std::vector<xmlNode*> childElements(xmlNode* parent, const char* name) {
    std::vector<xmlNode*> found;
    if (!parent) return found;
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (isElement(child, name)) found.push_back(child);
    }
    return found;
}

std::optional<TiledProperty> tiledProperty(xmlNode* element, const char* name) {
    for (xmlNode* properties : childElements(element, "properties")) {
        for (xmlNode* property : childElements(properties, "property")) {
            if (textAttribute(property, "name") != std::optional<std::string>(name)) continue;
            std::optional<std::string> value = textAttribute(property, "value");
            // The element's text counts only when the attribute is absent; value="" is an empty
            // value.
            if (!value) value = elementText(property);
            return TiledProperty{value.value_or(""), elementLine(property)};
        }
    }
    return std::nullopt;
}

bool parseWholeNumber(const std::string& text, long long& value) {
    std::string trimmed = text;
    trimSpaces(trimmed);
    std::size_t pos = trimmed.empty() || trimmed[0] != '-' ? 0 : 1;
    // Refuses both empty text and a lone minus sign; 12 digits at most cannot overflow a long
    // long.
    if (pos == trimmed.size() || trimmed.size() - pos > 12) return false;
    long long magnitude = 0;
    for (; pos < trimmed.size(); ++pos) {
        if (trimmed[pos] < '0' || trimmed[pos] > '9') return false;
        magnitude = magnitude * 10 + (trimmed[pos] - '0');
    }
    value = trimmed[0] == '-' ? -magnitude : magnitude;
    return true;
}

bool parseDecimal(const std::string& text, double& value) {
    // Read by hand rather than with the C library, whose decimal point follows the locale.
    std::string trimmed = text;
    trimSpaces(trimmed);
    std::size_t pos = !trimmed.empty() && trimmed[0] == '-' ? 1 : 0;
    const bool negative = pos == 1;
    double whole = 0;
    std::size_t digits = 0;
    for (; pos < trimmed.size() && trimmed[pos] >= '0' && trimmed[pos] <= '9'; ++pos, ++digits) {
        whole = whole * 10 + (trimmed[pos] - '0');
    }
    if (pos < trimmed.size() && trimmed[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < trimmed.size() && trimmed[pos] >= '0' && trimmed[pos] <= '9'; ++pos, ++digits) {
            whole += (trimmed[pos] - '0') * scale;
            scale /= 10;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not. For "-24.5",
    // whole reaches 24, gains 5 * 0.1 and is negated to -24.5.
    if (digits == 0 || digits > 30 || pos != trimmed.size()) return false;
    value = negative ? -whole : whole;
    return true;
}
