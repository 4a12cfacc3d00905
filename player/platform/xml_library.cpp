#include "xml_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <future>
#include <mutex>
#include <system_error>

#include "library_symbol.h"

namespace {

// The stand-ins used when the library is missing.
void missingInitParser() {}
void missingCleanupParser() {}
xmlDocPtr missingReadMemory(const char*, int, const char*, const char*, int) { return nullptr; }
void missingFreeDoc(xmlDocPtr) {}
xmlNodePtr missingDocGetRootElement(const xmlDoc*) { return nullptr; }
xmlChar* missingGetProp(const xmlNode*, const xmlChar*) { return nullptr; }
xmlAttrPtr missingHasProp(const xmlNode*, const xmlChar*) { return nullptr; }
xmlChar* missingNodeGetContent(const xmlNode*) { return nullptr; }
int missingStrEqual(const xmlChar*, const xmlChar*) { return 0; }
long missingGetLineNo(const xmlNode*) { return -1; }
xmlEntityPtr missingGetDocEntity(const xmlDoc*, const xmlChar*) { return nullptr; }
void missingSetStructuredErrorFunc(void*, xmlStructuredErrorFunc) {}
// ParseErrorCapture dereferences the returned address at once, so it must point at a real
// variable, here one holding no handler.
xmlStructuredErrorFunc* missingStructuredError() {
    static xmlStructuredErrorFunc none = nullptr;
    return &none;
}
void** missingStructuredErrorContext() {
    static void* none = nullptr;
    return &none;
}
void missingFreeString(void*) {}

// Entries are matched to XmlFunctions by position, so their order must follow the struct's
// members.
constexpr XmlFunctions kMissingXml = {
    missingInitParser,     missingCleanupParser,     missingReadMemory,
    missingFreeDoc,        missingDocGetRootElement, missingGetProp,
    missingHasProp,        missingNodeGetContent,    missingStrEqual,
    missingGetLineNo,      missingGetDocEntity,      missingSetStructuredErrorFunc, missingStructuredError,
    missingStructuredErrorContext, missingFreeString,
};

// libxml2's variable xmlFree, which holds its own free function.
xmlFreeFunc* freeVariable = nullptr;

// The variable is read at each call, so the library's current free function is the one used.
void freeWithLibrary(void* text) {
    (*freeVariable)(text);
}

// The load begun by the first caller, shared by every later one. Never freed:
// documents released while the program ends still call through it.
struct XmlLoad {
    std::once_flag started;
    // Shared, because each call of xml() calls get(), and a plain future gives its result only
    // once.
    std::shared_future<XmlFunctions> functions;
};

XmlLoad& xmlLoad() {
    static XmlLoad* load = new XmlLoad;
    return *load;
}

}  // namespace

XmlFunctions loadXmlFunctions(const char* name) {
    void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        std::fprintf(stderr, "quon-player: cannot load %s: %s\n", name, reason ? reason : "unknown error");
        return kMissingXml;
    }
    XmlFunctions f = kMissingXml;
    // The chain stops at the first missing symbol. xmlFree comes last, so freeVariable is set only
    // once the others are bound; dlsym gives the variable's address, hence a pointer to a function
    // pointer.
    const bool complete =
        bindSymbol(library, "xmlInitParser", f.initParser) &&
        bindSymbol(library, "xmlCleanupParser", f.cleanupParser) &&
        bindSymbol(library, "xmlReadMemory", f.readMemory) && bindSymbol(library, "xmlFreeDoc", f.freeDoc) &&
        bindSymbol(library, "xmlDocGetRootElement", f.docGetRootElement) &&
        bindSymbol(library, "xmlGetProp", f.getProp) &&
        bindSymbol(library, "xmlHasProp", f.hasProp) && bindSymbol(library, "xmlNodeGetContent", f.nodeGetContent) &&
        bindSymbol(library, "xmlStrEqual", f.strEqual) && bindSymbol(library, "xmlGetLineNo", f.getLineNo) &&
        bindSymbol(library, "xmlGetDocEntity", f.getDocEntity) &&
        bindSymbol(library, "xmlSetStructuredErrorFunc", f.setStructuredErrorFunc) &&
        bindSymbol(library, "__xmlStructuredError", f.structuredError) &&
        bindSymbol(library, "__xmlStructuredErrorContext", f.structuredErrorContext) &&
        (freeVariable = static_cast<xmlFreeFunc*>(dlsym(library, "xmlFree"))) != nullptr;
    if (!complete) {
        std::fprintf(stderr, "quon-player: cannot load %s: a function of libxml2 is missing\n", name);
        dlclose(library);
        return kMissingXml;
    }
    f.freeString = freeWithLibrary;
    return f;
}

void startLoadingXml() {
    XmlLoad& load = xmlLoad();
    std::call_once(load.started, [&load] {
        try {
            load.functions = std::async(std::launch::async, loadXmlFunctions, kXmlLibraryName).share();
        } catch (const std::system_error&) {
            // No thread to spare: the library is loaded by the first call instead.
            load.functions = std::async(std::launch::deferred, loadXmlFunctions, kXmlLibraryName).share();
        }
    });
}

const XmlFunctions& xml() {
    startLoadingXml();
    // A deferred load runs here, on the first caller's thread. The reference stays valid because
    // the XmlLoad is never freed.
    return xmlLoad().functions.get();
}
