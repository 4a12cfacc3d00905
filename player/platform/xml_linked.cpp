/*
 * Fills the same function table from the libxml2 linked into the program, so callers of xml() need
 * not know which way it came.
 */
#include "xml_library.h"

#include <libxml/globals.h>

namespace {

// libxml2's xmlFree, which may be a variable or, with threads, a macro.
void freeWithLibrary(void* text) {
    xmlFree(text);
}

}  // namespace

XmlFunctions linkedXmlFunctions() {
    return {
        xmlInitParser,         xmlCleanupParser,     xmlReadMemory,
        xmlFreeDoc,            xmlDocGetRootElement, xmlGetProp,
        xmlHasProp,            xmlNodeGetContent,    xmlStrEqual,
        xmlGetLineNo,          xmlGetDocEntity,      xmlSetStructuredErrorFunc,
        __xmlStructuredError,  __xmlStructuredErrorContext, freeWithLibrary,
    };
}

void startLoadingXml() {}

const XmlFunctions& xml() {
    // Built on the first call; C++ makes other threads wait until it is done.
    static const XmlFunctions functions = linkedXmlFunctions();
    return functions;
}
