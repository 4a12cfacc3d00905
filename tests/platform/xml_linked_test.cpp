#include "xml_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char kDocument[] = "<objects>\n<object id=\"7\">lamp</object>\n</objects>\n";

// A function's address, to compare the table's entries with the linked functions.
template <typename Function>
const void* address(Function function) {
    return reinterpret_cast<const void*>(function);
}

// The linked libxml2: each entry of the table is libxml2's own function, and a
// document parses and is read and released through them.
TEST(XmlLinked, EveryEntryIsTheLinkedLibrarysFunction) {
    startLoadingXml();  // nothing to load: the call returns at once
    const XmlFunctions& x = xml();
    EXPECT_EQ(&x, &xml());
    struct Entry {
        const char* name;
        const void* got;
        const void* linked;
    };
    for (const Entry& e :
         {Entry{"xmlInitParser", address(x.initParser), address(xmlInitParser)},
          Entry{"xmlCleanupParser", address(x.cleanupParser), address(xmlCleanupParser)},
          Entry{"xmlReadMemory", address(x.readMemory), address(xmlReadMemory)},
          Entry{"xmlFreeDoc", address(x.freeDoc), address(xmlFreeDoc)},
          Entry{"xmlDocGetRootElement", address(x.docGetRootElement), address(xmlDocGetRootElement)},
          Entry{"xmlGetProp", address(x.getProp), address(xmlGetProp)},
          Entry{"xmlHasProp", address(x.hasProp), address(xmlHasProp)},
          Entry{"xmlNodeGetContent", address(x.nodeGetContent), address(xmlNodeGetContent)},
          Entry{"xmlStrEqual", address(x.strEqual), address(xmlStrEqual)},
          Entry{"xmlGetLineNo", address(x.getLineNo), address(xmlGetLineNo)},
          Entry{"xmlGetDocEntity", address(x.getDocEntity), address(xmlGetDocEntity)},
          Entry{"xmlSetStructuredErrorFunc", address(x.setStructuredErrorFunc), address(xmlSetStructuredErrorFunc)},
          Entry{"__xmlStructuredError", address(x.structuredError), address(__xmlStructuredError)},
          Entry{"__xmlStructuredErrorContext", address(x.structuredErrorContext),
                address(__xmlStructuredErrorContext)}}) {
        EXPECT_EQ(e.got, e.linked) << e.name;
    }
    x.initParser();
    xmlDoc* doc = x.readMemory(kDocument, static_cast<int>(std::strlen(kDocument)), "objects.xml", nullptr, 0);
    ASSERT_NE(doc, nullptr);
    xmlNode* object = x.docGetRootElement(doc)->children->next;
    ASSERT_NE(object, nullptr);
    xmlChar* id = x.getProp(object, BAD_CAST "id");
    ASSERT_NE(id, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "7");
    x.freeString(id);
    x.freeDoc(doc);
}

}  // namespace
