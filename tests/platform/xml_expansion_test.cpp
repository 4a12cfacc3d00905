// The cost of reading a catalogue with its entities expanded: ordinary entities
// read as before, and a small file whose entities expand to far more text than
// it holds is refused, with the line where it happens, without being expanded.
#include "xml_expansion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entity_files.h"
#include "text.h"
#include "xml_text.h"

namespace {

// An attribute of `uses` references to a 30-byte entity: under 1 MiB of text, but
// each of the library's joins goes over all the value holds so far.
std::string manyJoins(int uses) {
    std::string list;
    for (int i = 0; i < uses; ++i) list += "&s;";
    return objectsUsing("<!DOCTYPE objects [<!ENTITY s \"" + std::string(30, '1') + "\">]>\n", list);
}

// The text of the first element named `name` below `root`, searched depth first.
std::optional<std::string> textOf(xmlNode* root, const char* name) {
    for (xmlNode* node = root; node; node = node->next) {
        if (isElement(node, name)) return elementText(node);
        if (const auto below = textOf(node->children, name)) return below;
    }
    return std::nullopt;
}

struct ReadCase {
    const char* name;
    std::string file;
    const char* element;  // the element whose text is read; none: the first "use"'s action
    std::string text;     // what it reads as, when the file is read
    int refusedLine;      // 0: read; else refused with this line
};

TEST(XmlExpansion, OrdinaryEntitiesReadAsBeforeAndExpansionsPastTheLimitAreRefused) {
    const std::string hero = "<!DOCTYPE actions [<!ENTITY hero \"Granny Mo\"><!ENTITY greet \"Hello, &hero;!\">]>\n";
    const ReadCase cases[] = {
        {"a few entities used a few times", actionsShowing(hero, "&greet; &hero; &amp; &#233;"), "p",
         "Hello, Granny Mo! Granny Mo & \xC3\xA9", 0},
        {"entities in an attribute", objectsUsing("<!DOCTYPE objects [<!ENTITY two \"2\">]>\n", "1;&two;;&two;3"),
         nullptr, "1;2;23", 0},
        {"a 64 KiB entity used 8 times in one word: under 1 MiB",
         actionsShowing(bigEntityDoctype("actions"), bigEntityWord(8)), "p", std::string(8 * kBigEntityBytes, 'x'),
         0},
        {"an external entity is not fetched",
         actionsShowing("<!DOCTYPE actions [<!ENTITY out SYSTEM \"file:///etc/hostname\">]>\n", "[&out;]"), "p", "[]",
         0},
        {"XInclude is not processed",
         actionsShowing("", "a<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"/etc/hostname\" "
                            "parse=\"text\"/>b"),
         "p", "ab", 0},
        {"a 7 KB file: a 64 KiB entity used 100 times in one word",
         actionsShowing(bigEntityDoctype("actions"), bigEntityWord(100)), "p", "", 5},
        {"a 64 KiB entity used 16,384 times in element text",
         actionsShowing(bigEntityDoctype("actions"), bigEntityWord(16384)), "p", "", 5},
        {"a 64 KiB entity used 16,384 times in an attribute",
         objectsUsing(bigEntityDoctype("objects", false), bigEntityWord(16384)), nullptr, "", 4},
        {"30,000 joins of a 30-byte entity in one attribute", manyJoins(30000), nullptr, "", 4},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        XmlParseError error;
        XmlDocPtr doc = parseXmlText(c.file, "catalogue.xml", error);
        if (c.refusedLine > 0) {
            EXPECT_EQ(doc, nullptr);
            EXPECT_TRUE(error.refused);
            EXPECT_EQ(error.line, c.refusedLine);
            EXPECT_NE(error.message.find(formatText("its entities expand the text past %llu bytes",
                                                    expansionLimit(c.file.size()))),
                      std::string::npos)
                << error.message;
            continue;
        }
        ASSERT_NE(doc, nullptr) << error.message;
        xmlNode* root = xml().docGetRootElement(doc.get());
        const std::optional<std::string> text =
            c.element ? textOf(root, c.element) : textAttribute(root->children->next->children->next, "action");
        EXPECT_EQ(text.value_or(""), c.text);
    }
}

// The refusal costs no more than a walk over the tree: each node of the document
// and of each entity is visited once, and nothing is expanded.
TEST(XmlExpansion, ARefusalVisitsEachNodeOnceAndExpandsNothing) {
    const std::string files[] = {
        actionsShowing(bigEntityDoctype("actions"), bigEntityWord(16384)),
        objectsUsing(bigEntityDoctype("objects", false), bigEntityWord(16384)),
    };
    for (const std::string& file : files) {
        xml().initParser();
        XmlDocPtr doc(xml().readMemory(file.data(), static_cast<int>(file.size()), "catalogue.xml", nullptr,
                                       XML_PARSE_NONET));
        ASSERT_NE(doc, nullptr);
        const unsigned long long limit = expansionLimit(file.size());
        const XmlExpansion expansion = measureExpansion(doc.get(), limit);
        EXPECT_FALSE(expansion.withinLimit);
        // 16,384 references and a few elements, texts and entities.
        EXPECT_LT(expansion.steps, 16384u + 100u);
    }
}

TEST(XmlExpansion, TheLimitIsOneMebibyteOrEightTimesTheFile) {
    EXPECT_EQ(expansionLimit(0), 1u << 20);
    EXPECT_EQ(expansionLimit(100000), 1u << 20);
    EXPECT_EQ(expansionLimit(1u << 20), 8u << 20);
}

// Without entities a catalogue costs about its size, far within the limit.
TEST(XmlExpansion, ACatalogueWithoutEntitiesCostsAboutItsSize) {
    std::string file = "<objects>\n";
    for (int id = 0; id < 2000; ++id) {
        file += "<object id=\"" + std::to_string(id) + "\"><name>Stone</name><use action=\"1;2\"/></object>\n";
    }
    file += "</objects>\n";
    XmlDocPtr doc(xml().readMemory(file.data(), static_cast<int>(file.size()), "objects.xml", nullptr, 0));
    ASSERT_NE(doc, nullptr);
    const XmlExpansion expansion = measureExpansion(doc.get(), expansionLimit(file.size()));
    EXPECT_TRUE(expansion.withinLimit);
    EXPECT_LT(expansion.work, file.size());
}

}  // namespace
