// Owners for libxml2 strings and documents, and the attribute conversion the
// catalogues use.
#pragma once

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

// Calls xmlFree on a string the XML library handed out.
struct XmlStringDeleter {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
// Calls xmlFreeDoc.
struct XmlDocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

using XmlString = std::unique_ptr<xmlChar, XmlStringDeleter>;
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Converts an attribute's decimal text (white space and sign accepted, stops at
// the first non-digit, none or no digits give 0) and releases it.
int attributeToInt(XmlString attribute);
