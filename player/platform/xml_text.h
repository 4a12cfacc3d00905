// Owners for libxml2 strings and documents, and the attribute conversion the
// catalogues use.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "xml_library.h"

// Frees a string the XML library handed out, with its own xmlFree.
struct XmlStringDeleter {
    void operator()(xmlChar* text) const { xml().freeString(text); }
};
// Calls the XML library's xmlFreeDoc.
struct XmlDocDeleter {
    void operator()(xmlDoc* doc) const { xml().freeDoc(doc); }
};

using XmlString = std::unique_ptr<xmlChar, XmlStringDeleter>;
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Converts an attribute's decimal text (white space and sign accepted, stops at
// the first non-digit, none or no digits give 0) and releases it.
int attributeToInt(XmlString attribute);

// Why a text could not be parsed: the parser's first error and its line (0 when
// unknown), or why a well-formed text was refused.
struct XmlParseError {
    bool seen = false;
    int level = 0;
    int line = 0;
    std::string message;
    // Well-formed, but its entities expand past expansionLimit (xml_expansion.h).
    bool refused = false;
};

// Reads the catalogue file `name` of the current game through the game-file
// gateway and parses it without network access; none, after one line on
// standard error naming the file and the reason (with the parser's line), when
// it is missing, not well-formed or has no root element. `why`, when given,
// receives that reason and line.
XmlDocPtr readXmlCatalogue(const std::string& name, XmlParseError* why = nullptr);

// Parses catalogue text held in memory with the same options and the same
// report as readXmlCatalogue; `path` names the text in the report.
XmlDocPtr readXmlCatalogueText(const std::string& text, const std::string& path, XmlParseError* why = nullptr);

// Parses XML text held in memory with the catalogues' options, printing nothing;
// none, with the reason in `error`, when it is not well-formed, has no root, or
// its entities expand past expansionLimit of its size (refused, with the line of
// the element where they do). With `bigLines` the elements keep line numbers past 65535.
XmlDocPtr parseXmlText(const std::string& text, const std::string& path, XmlParseError& error,
                       bool bigLines = false);

// Tells whether `node` is an element with exactly this name.
bool isElement(const xmlNode* node, const char* name);

// Returns the attribute's integer value; absent or without digits gives 0.
int intAttribute(xmlNode* node, const char* name);

// Tells whether the element carries this attribute.
bool hasAttribute(xmlNode* node, const char* name);

// Returns the attribute's text as written; none when absent, "" when empty.
std::optional<std::string> textAttribute(xmlNode* node, const char* name);

// Returns the element's text with entities resolved; none when it has no text.
std::optional<std::string> elementText(xmlNode* node);
