/*
 * Checks the table that xml() returns when libxml2 is linked in. The address held in each entry is
 * compared with that of the function the linker resolved, then a small document is parsed and read
 * through the same table. The comparison comes first, so a wrong entry is reported by name before
 * the calls are made.
 */
#include "xml_library.h"

#include <gtest/gtest.h>

#include <cstring>

#include "linked_entry.h"

namespace {

const char kDocument[] = "<objects>\n<object id=\"7\">lamp</object>\n</objects>\n";

// The linked libxml2: each entry of the table is libxml2's own function, and a
// document parses and is read and released through them.
TEST(XmlLinked, EveryEntryIsTheLinkedLibrarysFunction) {
    startLoadingXml();  // nothing to load: the call returns at once
    const XmlFunctions& x = xml();
    EXPECT_EQ(&x, &xml());
    for (const LinkedEntry& e :
         {LinkedEntry{"xmlInitParser", functionAddress(x.initParser), functionAddress(xmlInitParser)},
          LinkedEntry{"xmlCleanupParser", functionAddress(x.cleanupParser), functionAddress(xmlCleanupParser)},
          LinkedEntry{"xmlReadMemory", functionAddress(x.readMemory), functionAddress(xmlReadMemory)},
          LinkedEntry{"xmlFreeDoc", functionAddress(x.freeDoc), functionAddress(xmlFreeDoc)},
          LinkedEntry{"xmlDocGetRootElement", functionAddress(x.docGetRootElement), functionAddress(xmlDocGetRootElement)},
          LinkedEntry{"xmlGetProp", functionAddress(x.getProp), functionAddress(xmlGetProp)},
          LinkedEntry{"xmlHasProp", functionAddress(x.hasProp), functionAddress(xmlHasProp)},
          LinkedEntry{"xmlNodeGetContent", functionAddress(x.nodeGetContent), functionAddress(xmlNodeGetContent)},
          LinkedEntry{"xmlStrEqual", functionAddress(x.strEqual), functionAddress(xmlStrEqual)},
          LinkedEntry{"xmlGetLineNo", functionAddress(x.getLineNo), functionAddress(xmlGetLineNo)},
          LinkedEntry{"xmlGetDocEntity", functionAddress(x.getDocEntity), functionAddress(xmlGetDocEntity)},
          LinkedEntry{"xmlSetStructuredErrorFunc", functionAddress(x.setStructuredErrorFunc), functionAddress(xmlSetStructuredErrorFunc)},
          LinkedEntry{"__xmlStructuredError", functionAddress(x.structuredError), functionAddress(__xmlStructuredError)},
          LinkedEntry{"__xmlStructuredErrorContext", functionAddress(x.structuredErrorContext),
                functionAddress(__xmlStructuredErrorContext)}}) {
        EXPECT_EQ(e.got, e.linked) << e.name;
    }
    x.initParser();
    // The length leaves out the terminating zero. Options of 0 keep blank text nodes in the tree,
    // which the step to the object below relies on.
    xmlDoc* doc = x.readMemory(kDocument, static_cast<int>(std::strlen(kDocument)), "objects.xml", nullptr, 0);
    ASSERT_NE(doc, nullptr);
    // The line break after the root's opening tag is its first child, a text node, so the object
    // element is the second.
    xmlNode* object = x.docGetRootElement(doc)->children->next;
    ASSERT_NE(object, nullptr);
    // getProp returns a fresh copy that the caller owns, so it is released apart from the
    // document.
    xmlChar* id = x.getProp(object, BAD_CAST "id");
    ASSERT_NE(id, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "7");
    x.freeString(id);
    x.freeDoc(doc);
}

}  // namespace
