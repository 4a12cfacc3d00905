/*
 * Finds settings whose text is valid enough to load but gives the player something other than what
 * was written, and reports each as a warning. The entry points cover the colours, font style and
 * screen width of the game's settings, then two attributes of actions.xml elements. Each check
 * keeps the written text apart from the value obtained through shared parsers such as
 * parseFontStyle and pauseMilliseconds, so a message can quote both. Nothing is corrected or
 * stored: findings go into the CheckContext, and a missing value ends its check silently.
 */
#include "value_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "config_values.h"
#include "options.h"
#include "text.h"
#include "transitions.h"
#include "xml_check.h"

namespace {

// Both element checks report under this file name, so the nodes given to them must come from
// actions.xml.
constexpr const char* kActions = "actions.xml";
// One frame of the player's 30 a second, in milliseconds: a shorter delay is no delay.
constexpr int kFrameMs = 33;
// Delays and pauses longer than this are taken for a slip of units.
constexpr long long kLongestMeantDelayMs = 60LL * 60 * 1000;
// The limit itself still passes: a duration of 60 is quiet, 60.5 is reported.
constexpr double kLongestMeantPauseSeconds = 60.0;

// The hexadecimal digits of a colour text without its "0x", or "" when it is no colour.
std::string colourDigits(const std::string& text) {
    // parseHex32 serves only as a validity test here, so its number is dropped.
    unsigned int ignored = 0;
    if (!parseHex32(text, ignored)) return "";
    // Without the prefix removed, "0xffffff" would count as 8 characters; this way it and "ffffff"
    // both give 6, which checkColour compares with the wanted count.
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? text.substr(2) : text;
}

// Checks colour key `key` that wants `digits` hexadecimal digits; `fallback` is the player's default.
void checkColour(CheckContext& check, const IniFile& file, const char* key, std::size_t digits, const char* layout,
                 const char* fallback) {
    const Place at = file.at("general", key);
    const auto value = file.textValue("general", key);
    if (at.line == 0 || !value) return;  // missing, or of another type (reported as such)
    const std::string found = colourDigits(*value);
    // An empty result can only mean "no colour" here, and returning keeps such text from also
    // being reported for its digit count.
    if (found.empty()) {
        check.findings.warning(at.file, at.line,
                               formatText("%s = %s is not a hexadecimal colour %s: the player uses the default %s",
                                          key, quoted(*value).c_str(), layout, fallback));
        return;
    }
    if (found.size() == digits) return;
    unsigned int v = 0;
    parseHex32(*value, v);
    // The value is padded to the full width to show where the given digits land: a v of 0xfff
    // prints as 0x000fff. For six digits the mask drops all above the low 24 bits, so 0x12345678
    // prints as 0x345678.
    const std::string read = digits == 6 ? formatText("0x%06x (%s)", v & 0xffffffu, layout)
                                         : formatText("0x%08x (%s)", v, layout);
    check.findings.warning(at.file, at.line,
                           formatText("%s = %s has %zu hexadecimal digits, not %zu: the player reads it as %s",
                                      key, quoted(*value).c_str(), found.size(), digits, read.c_str()));
}

// Checks "font_style": only the lower-case words bold, italic and underline count.
void checkFontStyle(CheckContext& check, const IniFile& file) {
    const Place at = file.at("general", "font_style");
    const auto value = file.textValue("general", "font_style");
    if (at.line == 0 || !value) return;
    std::vector<std::string> unknown;
    std::string word;
    // The loop runs one step past the end and sees a blank there, so the last word is closed like
    // the others. Any character that is not a letter or digit separates words: "bold,Italic" gives
    // "bold", which is known, and "Italic", which is not.
    for (std::size_t i = 0; i <= value->size(); ++i) {
        const char c = i < value->size() ? (*value)[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word.push_back(c);
            continue;
        }
        const bool known = word == "bold" || word == "italic" || word == "underline" || word == "normal";
        // Two separators in a row leave an empty word, which must not be listed as unknown.
        if (!word.empty() && !known) unknown.push_back(quoted(word));
        word.clear();
    }
    if (unknown.empty()) return;
    // The message takes the resulting style from parseFontStyle, not from the words split above.
    // Its bits are 1 for bold, 2 for italic and 4 for underline, so 3 is shown as bold and italic.
    const int style = parseFontStyle(*value);
    std::vector<std::string> read;
    if (style & 1) read.emplace_back("bold");
    if (style & 2) read.emplace_back("italic");
    if (style & 4) read.emplace_back("underline");
    check.findings.warning(at.file, at.line,
                           formatText("font_style = %s: the player knows only bold, italic and underline, in lower "
                                      "case, and does not know %s, so it draws %s text",
                                      quoted(*value).c_str(), nameList(unknown).c_str(),
                                      read.empty() ? "normal" : nameList(read).c_str()));
}

// Reads the seconds of a duration text as the player does: a leading decimal number.
// Returns false when the text is not a plain decimal number from start to end.
bool plainSeconds(const std::string& text, double& seconds) {
    std::string trimmed = text;
    trimSpaces(trimmed);
    // After an optional sign, pos walks over digits, one point and more digits, while digits
    // counts both sides of the point. "1.5" ends at pos 3 with 2 digits, and "5." and ".5" pass
    // with 1.
    std::size_t pos = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    std::size_t digits = 0;
    for (; pos < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[pos])); ++pos) ++digits;
    if (pos < trimmed.size() && trimmed[pos] == '.') {
        for (++pos; pos < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[pos])); ++pos) ++digits;
    }
    // A lone sign or point has no digits, and "5 s" or "1e3" stops before the end. In these cases
    // seconds keeps the caller's value.
    if (digits == 0 || pos != trimmed.size()) return false;
    // A number beyond the range of a double becomes infinity, which still counts as longer than
    // the meant pause in checkCutsceneDuration.
    seconds = std::strtod(trimmed.substr(0, std::min<std::size_t>(trimmed.size(), 400)).c_str(), nullptr);
    return true;
}

}  // namespace

void checkGameIniValues(CheckContext& check, const IniFile& file) {
    checkColour(check, file, "font_color", 6, "0xRRGGBB", "white, 0xffffff");
    checkColour(check, file, "font_background", 8, "0xRRGGBBAA", "half-transparent black, 0x00000080");
    checkFontStyle(check, file);
    // A width of 641 is reported as 642. The upper bound keeps the width named in the message from
    // passing kMaxPixels.
    if (const auto width = file.number("video", "screen_width"); width && *width % 2 != 0 && *width < kMaxPixels) {
        const Place at = file.at("video", "screen_width");
        check.findings.warning(at.file, at.line,
                               formatText("screen_width = %d is odd: the player makes the window %d pixels wide",
                                          *width, *width + 1));
    }
}

void checkCutsceneDuration(CheckContext& check, xmlNode* node) {
    const std::optional<std::string> duration = textAttribute(node, "duration");
    // The comparison is exact, so "User" or " user" goes on and is reported as no number.
    if (!duration || *duration == "user") return;
    const int line = elementPlace(kActions, node).line;
    // The branches below are chosen by the seconds as written, while the messages quote held, the
    // pause that pauseMilliseconds makes of the same text.
    const Uint32 held = pauseMilliseconds(duration);
    double seconds = 0;
    // This branch has to come first: seconds is set only when plainSeconds succeeds, and the later
    // branches rely on it.
    if (duration->find_first_not_of(" \t\r\n") == std::string::npos || !plainSeconds(*duration, seconds)) {
        check.findings.warning(kActions, line,
                               formatText("cutscene duration=%s is neither \"user\" nor a number of seconds: the "
                                          "player holds the picture %.3g seconds", quoted(*duration).c_str(),
                                          held / 1000.0));
    } else if (seconds <= 0) {
        check.findings.warning(kActions, line,
                               formatText("cutscene duration=%s: the game goes on as soon as the picture is shown "
                                          "(write a number of seconds, or \"user\" to wait for a key)",
                                          quoted(*duration).c_str()));
    } else if (seconds > kLongestMeantPauseSeconds) {
        // Minutes make a slip of units plain: a held time of 120000 milliseconds is shown as 2
        // minutes. When held equals kLongestPauseMs, the message adds that this is the limit.
        check.findings.warning(kActions, line,
                               formatText("cutscene duration=%s is in seconds: the player holds the picture %.0f "
                                          "minutes%s", quoted(*duration).c_str(), held / 60000.0,
                                          held == kLongestPauseMs ? " (its longest pause)" : ""));
    }
}

void checkDoactionDelay(CheckContext& check, xmlNode* node) {
    const std::optional<std::string> text = textAttribute(node, "delay");
    // An absent delay is not a finding, and it has to be told apart here because intAttribute
    // returns a plain number.
    if (!text) return;
    const int line = elementPlace(kActions, node).line;
    const long long delay = intAttribute(node, "delay");
    // Zero matches none of the branches and is accepted as "no wait". Of the short delays, 1 to 32
    // are reported and 33 passes.
    if (delay < 0) {
        check.findings.warning(kActions, line,
                               formatText("doaction delay=%lld is negative: the player waits 0 milliseconds", delay));
    } else if (delay > 0 && delay < kFrameMs) {
        check.findings.warning(kActions, line,
                               formatText("doaction delay=%lld is in milliseconds, less than one frame: the action "
                                          "runs on the next frame, as with delay=\"0\"", delay));
    } else if (delay > kLongestMeantDelayMs) {
        // Exactly one hour passes, so the figure shown starts at 1.0; 5400000 milliseconds is
        // shown as 1.5 hours.
        check.findings.warning(kActions, line,
                               formatText("doaction delay=%lld is in milliseconds: the action waits %.1f hours",
                                          delay, static_cast<double>(delay) / 3'600'000.0));
    }
}
