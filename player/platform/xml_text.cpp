#include "xml_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <libxml/xmlerror.h>

#include "game_files.h"
#include "platform_state.h"
#include "text.h"
#include "xml_expansion.h"

namespace {

using ParseError = XmlParseError;

// Keeps the parser's first error, or its first warning while no error came.
void captureParseError(void* context, xmlErrorPtr error) {
    auto* kept = static_cast<ParseError*>(context);
    if (!error) return;
    const bool moreSevere = kept->level < XML_ERR_ERROR && error->level >= XML_ERR_ERROR;
    if (kept->seen && !moreSevere) return;
    kept->seen = true;
    kept->level = error->level;
    kept->line = error->line;
    kept->message = error->message ? error->message : "";
    trimSpaces(kept->message);
}

// Routes the parser's error reports into a ParseError for as long as it lives,
// so the library prints nothing of its own; the previous handler comes back after.
class ParseErrorCapture {
public:
    ParseErrorCapture() : previous_(*xml().structuredError()), previousContext_(*xml().structuredErrorContext()) {
        xml().setStructuredErrorFunc(&error_, captureParseError);
    }
    ~ParseErrorCapture() { xml().setStructuredErrorFunc(previousContext_, previous_); }
    ParseErrorCapture(const ParseErrorCapture&) = delete;
    ParseErrorCapture& operator=(const ParseErrorCapture&) = delete;

    // The error kept so far.
    const ParseError& error() const { return error_; }

private:
    ParseError error_;
    xmlStructuredErrorFunc previous_;
    void* previousContext_;
};

// The reason a catalogue could not be read, as the report gives it.
std::string unreadableReason(const ParseError& error) {
    return error.seen && !error.message.empty() ? error.message : "no root element";
}

// Writes the one line on standard error that tells why the catalogue could not
// be read, and hands the reason to `why` when given.
void reportUnreadableCatalogue(const std::string& path, const ParseError& error, ParseError* why) {
    const std::string reason = unreadableReason(error);
    if (why) {
        *why = error;
        why->seen = true;
        why->message = reason;
    }
    if (error.line > 0) {
        std::fprintf(stderr, "quon-player: cannot read %s: %s (line %d)\n", path.c_str(), reason.c_str(),
                     error.line);
    } else {
        std::fprintf(stderr, "quon-player: cannot read %s: %s\n", path.c_str(), reason.c_str());
    }
    std::fflush(stderr);
}

// No network access, and external entities are never fetched: the file is untrusted.
constexpr int kCatalogueParseOptions = XML_PARSE_NONET;

// Tells whether reading `doc`, parsed from `size` bytes, stays within expansionLimit;
// otherwise says why in `error`.
bool expansionFits(xmlDoc* doc, std::size_t size, ParseError& error) {
    const unsigned long long limit = expansionLimit(size);
    const XmlExpansion expansion = measureExpansion(doc, limit);
    if (expansion.withinLimit) return true;
    error = ParseError{};
    error.seen = true;
    error.level = XML_ERR_FATAL;
    error.line = static_cast<int>(std::min<long>(expansion.line, INT_MAX));
    error.refused = true;
    error.message = formatText("its entities expand the text past %llu bytes, the most a catalogue of %zu bytes "
                               "may hold: use fewer or shorter entities",
                               limit, size);
    return false;
}

}  // namespace

// Reads the catalogue through the gateway; none (after the error line) when it is
// missing, refused, malformed or has no root.
XmlDocPtr readXmlCatalogue(const std::string& name, XmlParseError* why) {
    const std::string path = platformState().GameDir + "/" + name;
    std::string bytes;
    if (!readGameFile("", name, bytes)) {
        ParseError missing;
        missing.seen = true;
        missing.message = "missing, not a regular file of the game, or too large";
        reportUnreadableCatalogue(path, missing, why);
        return nullptr;
    }
    return readXmlCatalogueText(bytes, path, why);
}

// Parses catalogue text from memory; none (after the error line) when it is malformed or has no root.
XmlDocPtr readXmlCatalogueText(const std::string& text, const std::string& path, XmlParseError* why) {
    ParseError error;
    // Big line numbers: a line printed about an element past line 65535 names it rightly.
    XmlDocPtr doc = parseXmlText(text, path, error, true);
    if (!doc) reportUnreadableCatalogue(path, error, why);
    return doc;
}

XmlDocPtr parseXmlText(const std::string& text, const std::string& path, XmlParseError& error, bool bigLines) {
    xml().initParser();
    ParseErrorCapture capture;
    XmlDocPtr doc;
    const int options = kCatalogueParseOptions | (bigLines ? XML_PARSE_BIG_LINES : 0);
    // The parser takes the size as an int; a larger text is reported as unreadable.
    if (text.size() <= static_cast<size_t>(INT_MAX)) {
        doc.reset(xml().readMemory(text.data(), static_cast<int>(text.size()), path.c_str(), nullptr, options));
    }
    if (doc && xml().docGetRootElement(doc.get())) {
        if (expansionFits(doc.get(), text.size(), error)) return doc;
        return nullptr;
    }
    doc.reset();
    error = capture.error();
    if (text.empty()) {
        error.seen = true;
        error.message = "Document is empty";
    }
    return nullptr;
}

int attributeToInt(XmlString attribute) {
    if (!attribute) return 0;
    return textToInt(reinterpret_cast<const char*>(attribute.get()));
}

// Tells whether `node` is an element with exactly this name.
bool isElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xml().strEqual(node->name, BAD_CAST name);
}

// Returns the attribute's integer value; absent or without digits gives 0.
int intAttribute(xmlNode* node, const char* name) {
    return attributeToInt(XmlString(xml().getProp(node, BAD_CAST name)));
}

// Returns the attribute's text as written; none when absent, "" when empty.
std::optional<std::string> textAttribute(xmlNode* node, const char* name) {
    XmlString value(xml().getProp(node, BAD_CAST name));
    if (!value) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value.get()));
}

// Returns the element's text with entities resolved, white space as written; none when it has no text.
std::optional<std::string> elementText(xmlNode* node) {
    XmlString content(xml().nodeGetContent(node));
    if (!content || content.get()[0] == '\0') return std::nullopt;
    return std::string(reinterpret_cast<const char*>(content.get()));
}

// Tells whether the element carries this attribute.
bool hasAttribute(xmlNode* node, const char* name) {
    return xml().hasProp(node, BAD_CAST name) != nullptr;
}
