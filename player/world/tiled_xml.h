// Small helpers for reading the XML of the Tiled editor's files: child
// elements by name, custom properties and whole numbers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <libxml/tree.h>

// The child elements of `parent` named `name`, in document order.
std::vector<xmlNode*> childElements(xmlNode* parent, const char* name);

// A custom property of an element: its text and the line of its "property" element.
struct TiledProperty {
    std::string value;
    int line = 0;
};

// The custom property `name` of `element` (from its "properties" child): the
// "value" attribute, or the element's text for a text of several lines; none when absent.
std::optional<TiledProperty> tiledProperty(xmlNode* element, const char* name);

// Reads a whole decimal number, blanks around it allowed; false when `text` is anything else.
bool parseWholeNumber(const std::string& text, long long& value);

// Reads a decimal number that may have a fraction ("16", "24.5"); false when `text` is anything else.
bool parseDecimal(const std::string& text, double& value);
