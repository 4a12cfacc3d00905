// libxml2, loaded by name at its first use, or ahead on a thread of its own.
// Linked to the program, it and the Unicode library it brings would be loaded
// before the player's first line runs, some four milliseconds of every start;
// the player first parses XML after the logo, so it loads them while the logo
// waits (startLoadingXml).
//
// Every use of libxml2 goes through `xml()`. When the library cannot be loaded
// (one line on standard error says why), its functions are stand-ins: no text
// parses, a document has no root, a node no attribute, line, entity or text.
//
// A static program (the handheld archive) cannot load a library by name: built
// with QUON_LINK_DIRECT, the player links libxml2, `xml()` holds the linked
// functions and there is nothing to load ahead (xml_linked.cpp instead of
// xml_library.cpp).
#pragma once

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

// The functions of libxml2 the player calls, each as libxml2 declares it.
struct XmlFunctions {
    decltype(&::xmlInitParser) initParser;
    decltype(&::xmlCleanupParser) cleanupParser;
    decltype(&::xmlReadMemory) readMemory;
    decltype(&::xmlFreeDoc) freeDoc;
    decltype(&::xmlDocGetRootElement) docGetRootElement;
    decltype(&::xmlGetProp) getProp;
    decltype(&::xmlHasProp) hasProp;
    decltype(&::xmlNodeGetContent) nodeGetContent;
    decltype(&::xmlStrEqual) strEqual;
    decltype(&::xmlGetLineNo) getLineNo;
    decltype(&::xmlGetDocEntity) getDocEntity;
    decltype(&::xmlSetStructuredErrorFunc) setStructuredErrorFunc;
    // This thread's error handler and its context (xmlStructuredError and xmlStructuredErrorContext).
    decltype(&::__xmlStructuredError) structuredError;
    decltype(&::__xmlStructuredErrorContext) structuredErrorContext;
    // Frees a string libxml2 handed out (its xmlFree).
    void (*freeString)(void* text);
};

// The shared library's name as the system knows it.
inline constexpr const char* kXmlLibraryName = "libxml2.so.2";

// Begins loading libxml2 on a thread of its own (once; later calls do nothing;
// a linked libxml2 needs no load and the call does nothing).
void startLoadingXml();

// The functions of libxml2, waiting for a load under way or loading it now.
const XmlFunctions& xml();

// Loads the shared library `name` now and returns its functions, or the
// stand-ins (after one line on standard error) when it or one of them is missing
// (built when libxml2 is loaded by name).
XmlFunctions loadXmlFunctions(const char* name);

// The functions of the linked libxml2 (built with QUON_LINK_DIRECT).
XmlFunctions linkedXmlFunctions();
