#include "xml_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char kDocument[] = "<objects>\n<object id=\"7\">lamp</object>\n</objects>\n";

// The installed libxml2 found by its name: a document parses, and its root,
// attributes, text and lines are read and released through the table.
TEST(XmlLibrary, LoadsEveryFunctionOfTheInstalledLibrary) {
    startLoadingXml();  // the load begun ahead is the one every call waits for
    const XmlFunctions& x = xml();
    EXPECT_EQ(&x, &xml());
    x.initParser();
    xmlDoc* doc = x.readMemory(kDocument, static_cast<int>(std::strlen(kDocument)), "objects.xml", nullptr, 0);
    ASSERT_NE(doc, nullptr);
    xmlNode* root = x.docGetRootElement(doc);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(x.strEqual(root->name, BAD_CAST "objects"));
    xmlNode* object = root->children->next;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(x.getLineNo(object), 2);
    EXPECT_NE(x.hasProp(object, BAD_CAST "id"), nullptr);
    xmlChar* id = x.getProp(object, BAD_CAST "id");
    ASSERT_NE(id, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "7");
    x.freeString(id);
    xmlChar* text = x.nodeGetContent(object);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "lamp");
    x.freeString(text);
    x.freeDoc(doc);
}

// A missing library or one without libxml2's functions: one line says why and
// the stand-ins parse nothing and find nothing.
TEST(XmlLibrary, AMissingOrWrongLibraryGivesStandInsThatFindNothing) {
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : {Case{"libquon-no-such-xml.so.2", "cannot load libquon-no-such-xml.so.2: "},
                          Case{"libz.so.1", "cannot load libz.so.1: a function of libxml2 is missing"}}) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const XmlFunctions x = loadXmlFunctions(c.name);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(x.readMemory(kDocument, static_cast<int>(std::strlen(kDocument)), "objects.xml", nullptr, 0),
                  nullptr);
        EXPECT_EQ(x.docGetRootElement(nullptr), nullptr);
        EXPECT_EQ(*x.structuredError(), nullptr);
        EXPECT_EQ(*x.structuredErrorContext(), nullptr);
        x.setStructuredErrorFunc(nullptr, nullptr);
        x.freeString(nullptr);
        x.freeDoc(nullptr);
        x.cleanupParser();
    }
}

}  // namespace
