// What the checks of objects.xml and actions.xml share: reading the file with
// its parse error, element lines, and names the player does not know.
#pragma once

#include <string>
#include <vector>

#include "check_context.h"
#include "xml_text.h"

// Reads catalogue `name` of the game; none, with an error, when it is missing, not
// well-formed, or refused because its entities expand too far.
XmlDocPtr readCheckedCatalogue(CheckContext& check, const std::string& name);

// The place of an element: the file and the element's line.
Place elementPlace(const std::string& file, const xmlNode* node);

// Warns about each attribute of `node` that is not among `known`.
void checkAttributes(CheckContext& check, const std::string& file, const xmlNode* node,
                     const std::vector<std::string>& known);

// Warns that element `node` is not among `known` and is ignored; `where` names its parent.
void unknownElement(CheckContext& check, const std::string& file, const xmlNode* node, const std::string& where,
                    const std::vector<std::string>& known, const std::string& kind = "element");

// Reads a whole-number attribute as the player does, warning when it holds no whole number.
int checkedIntAttribute(CheckContext& check, const std::string& file, xmlNode* node, const char* name);
