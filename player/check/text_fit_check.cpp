#include "text_fit_check.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "action_catalogue.h"
#include "config_values.h"
#include "dialog_frame.h"
#include "display.h"
#include "game_files.h"
#include "game_font.h"
#include "ini_check.h"
#include "options.h"
#include "sdl_handles.h"
#include "text.h"
#include "text_box.h"
#include "xml_check.h"

namespace {

constexpr const char* kIni = "game.ini";
constexpr const char* kActions = "actions.xml";

// Starts the font library for the check when it is not running, and stops it again.
class FontLibrary {
public:
    FontLibrary() : started_(!TTF_WasInit() && TTF_Init() == 0) {}
    ~FontLibrary() {
        if (started_) TTF_Quit();
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    bool started_;
};

// A whole number of game.ini as the player reads it: the fallback when the key is
// missing, no whole number, or outside [low, high].
int boundedNumber(const IniFile& file, const char* group, const char* key, int fallback, int low, int high) {
    const std::optional<int> value = file.number(group, key);
    return value && *value >= low && *value <= high ? *value : fallback;
}

// Opens the font the player draws the game's texts with (the game's own, else
// the player's, as the player chooses it) with its size and style; none when
// it cannot, after one warning that the fit is not checked where the player
// has no fonts folder (with one, game.ini's check reports the font).
FontPtr openCheckedFont(CheckContext& check, const IniFile& file, const std::string& playerFolder) {
    const std::string name = file.textValue("general", "font").value_or(kPlayerFontName);
    const int size = boundedNumber(file, "general", "font_size", 12, 1, kMaxFontSize);
    // game.ini's check reports a game font that cannot be used.
    FontPtr font = openGameFontFile(name, size, [](const std::string&, const std::string&) {}, playerFolder).font;
    if (!font) {
        // With a fonts folder, the check of game.ini already reports the font as an error.
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::u8path(playerFolder + "/fonts"), ignored)) return nullptr;
        check.findings.warning(kIni, file.at("general", "font").line,
                               formatText("the font %s is not found: the player has no fonts folder (%s/fonts), so it "
                                          "draws no text with it, and whether the texts fit is not checked",
                                          quoted(name).c_str(), playerFolder.c_str()));
        return nullptr;
    }
    TTF_SetFontStyle(font.get(), parseFontStyle(file.textValue("general", "font_style").value_or("normal")));
    return font;
}

// "N pixels past the EDGE of WHAT" for each positive overflow, joined with "and".
std::string pastEdges(const std::vector<std::pair<long long, std::string>>& overflows) {
    std::vector<std::string> parts;
    for (const auto& [pixels, edge] : overflows) {
        if (pixels <= 0) continue;
        parts.push_back(formatText("%lld pixel%s past %s", pixels, pixels == 1 ? "" : "s", edge.c_str()));
    }
    return nameList(parts);
}

// The size of speaker `speaker`'s portrait (0: the hero; of several heroes the
// lowest id), filled into `size`; none when the speaker has no portrait that loads.
const PortraitSize* portraitOf(const CheckContext& check, int speaker, PortraitSize& size) {
    const std::optional<int> id = speaker != 0 ? std::optional<int>(speaker)
                                  : check.heroes().empty() ? std::nullopt
                                                           : std::optional<int>(*check.heroes().begin());
    const auto known = id ? check.portraits.find(*id) : check.portraits.end();
    if (known == check.portraits.end() || !known->second.size) return nullptr;
    size = PortraitSize{known->second.size->first, known->second.size->second};
    return &size;
}

// Warns when a box does not lie in the game area as written: past its right or
// lower edge the player puts the box over the whole area; left of it or above it,
// the box's edge is cut off.
void checkBoxPlace(CheckContext& check, const FrameSizes& sizes, const TextLine& line, int at) {
    const long long right = static_cast<long long>(line.x) + line.w, bottom = static_cast<long long>(line.y) + line.h;
    if (right > sizes.areaWidth || bottom > sizes.areaHeight) {
        check.findings.warning(kActions, at,
                               formatText("the text box (x %d + w %d, y %d + h %d) runs past the game area of %d x %d "
                                          "pixels: the player shows it over the whole area instead, with the small "
                                          "picture", line.x, line.w, line.y, line.h, sizes.areaWidth,
                                          sizes.areaHeight));
    } else if (line.x < 0 || line.y < 0) {
        check.findings.warning(kActions, at,
                               formatText("the text box starts at %d,%d, outside the game area: its %s edge is cut off",
                                          line.x, line.y, line.x < 0 ? "left" : "top"));
    }
}

// Warns when the text box of "p" element `node` of action `id` runs past its box or the screen.
void checkTextBox(CheckContext& check, TTF_Font* font, const FrameSizes& sizes, int id, xmlNode* node) {
    TextLine line;
    fillTextLine(line, node);
    if (!line.text) {
        check.findings.warning(kActions, elementPlace(kActions, node).line,
                               formatText("<p> of action %d holds no text: the player shows no box for it", id));
        return;
    }
    checkBoxPlace(check, sizes, line, elementPlace(kActions, node).line);
    PortraitSize portrait;
    const TextBoxLayout box =
        layoutTextBox(font, sizes.areaWidth, sizes.areaHeight, line.x, line.y, line.w, line.h, *line.text,
                      line.smallSpeaker, portraitOf(check, line.speaker, portrait));
    const long long screenLeft = box.textLeft + sizes.areaOffsetX, screenTop = box.textTop + sizes.areaOffsetY;
    const long long screenRight = box.textRight() + sizes.areaOffsetX;
    const long long screenBottom = box.textBottom() + sizes.areaOffsetY;
    // The box is drawn with both corners included: w + 1 by h + 1 pixels.
    const std::string overflow = pastEdges({
        {box.textRight() - (box.x + box.w + 1), "the right edge of its box"},
        {box.textBottom() - (box.y + box.h + 1), "the bottom of its box"},
        {-screenLeft, "the left edge of the screen"},
        {-screenTop, "the top of the screen"},
        {screenRight - sizes.screenWidth, "the right edge of the screen"},
        {screenBottom - sizes.screenHeight, "the bottom of the screen"},
    });
    if (overflow.empty()) return;
    check.findings.warning(kActions, elementPlace(kActions, node).line,
                           formatText("text box of action %d runs %s (%zu line%s of text): shorten the text, "
                                      "split it into two <p> or make the box larger",
                                      id, overflow.c_str(), box.lines.size(), box.lines.size() == 1 ? "" : "s"));
}

// Checks the text box of every "p" of every action.
void checkTextBoxes(CheckContext& check, TTF_Font* font, const FrameSizes& sizes, xmlNode* root) {
    for (xmlNode* action = root ? root->children : nullptr; action; action = action->next) {
        if (!isElement(action, "action")) continue;
        const int id = intAttribute(action, "id");
        for (xmlNode* usetext = action->children; usetext; usetext = usetext->next) {
            if (!isElement(usetext, "usetext")) continue;
            for (xmlNode* p = usetext->children; p; p = p->next) {
                if (isElement(p, "p")) checkTextBox(check, font, sizes, id, p);
            }
        }
    }
}

// A one-line text of a menu panel: where it comes from and how it is drawn.
struct PanelText {
    std::string text;
    Place at;
    std::string what;    // names the text in the message
    int bold;            // 1: drawn a second time one pixel to the right when selected
    std::string advice = "shorten it";
};

// Warns when a panel text runs past the panel's right edge.
void checkPanelText(CheckContext& check, TTF_Font* font, const FrameSizes& sizes, const PanelText& line) {
    const long long right = kPanelTextLeft + static_cast<long long>(panelTextWidth(font, line.text)) + line.bold;
    // The panel's right column is screenWidth - kPanelInset, drawn included.
    const std::string overflow = pastEdges({
        {right - (sizes.screenWidth - kPanelInset + 1), "the right edge of its panel"},
        {right - sizes.screenWidth, "the right edge of the screen"},
    });
    if (overflow.empty()) return;
    check.findings.warning(line.at.file, line.at.line,
                           formatText("%s %s runs %s: %s", line.what.c_str(), quoted(line.text).c_str(),
                                      overflow.c_str(), line.advice.c_str()));
}

// The place of the first of `keys` (of group "general") that game.ini holds.
Place firstPlace(const IniFile& file, const std::vector<const char*>& keys) {
    for (const char* key : keys) {
        const Place at = file.at("general", key);
        if (at.line > 0) return at;
    }
    return Place{kIni, 0};
}

// The widest of the player's own texts of the title menu and its confirmation
// (the choices drawn bold): they fit unless the font is large, so only the
// widest is reported.
PanelText widestMenuText(const IniFile& file, TTF_Font* font) {
    const Place at = file.at("general", "font_size");
    const char* const advice = "use a smaller font_size";
    const std::vector<PanelText> texts = {
        {kTitleContinue, at, "the title menu's text", 1, advice}, {kTitleNewGame, at, "the title menu's text", 1, advice},
        {kConfirmHeader, at, "the title menu's text", 0, advice}, {kConfirmNo, at, "the title menu's text", 1, advice},
        {kConfirmYes, at, "the title menu's text", 1, advice},
    };
    const auto right = [font](const PanelText& text) { return panelTextWidth(font, text.text) + text.bold; };
    return *std::max_element(texts.begin(), texts.end(),
                             [&right](const PanelText& a, const PanelText& b) { return right(a) < right(b); });
}

// The texts of game.ini the menu panels show on one line, and the widest of the title menu's own.
std::vector<PanelText> panelTexts(const IniFile& file, const std::string& folderName, TTF_Font* font) {
    const auto text = [&file](const char* key, const char* fallback) {
        return file.textValue("general", key).value_or(fallback);
    };
    std::vector<PanelText> texts;
    if (folderName != kSelectorFolder) {
        texts.push_back({titleHeader(file.textValue("general", "game_name").value_or(folderName),
                                     text("game_author", "unknown")),
                         firstPlace(file, {"game_name", "game_author"}), "the title header (game_name by game_author)",
                         0});
        texts.push_back(widestMenuText(file, font));
    }
    texts.push_back(
        {text("exit_message", "Exit current game?"), file.at("general", "exit_message"), "exit_message", 0});
    texts.push_back({text("exit_no", "No"), file.at("general", "exit_no"), "exit_no", 1});
    texts.push_back({text("exit_yes", "Yes"), file.at("general", "exit_yes"), "exit_yes", 1});
    texts.push_back({text("inventory_name", "Inventory"), file.at("general", "inventory_name"), "inventory_name", 0});
    return texts;
}

}  // namespace

// The screen and area sizes the player takes from game.ini (no size options).
FrameSizes gameFrameSizes(const IniFile& file) {
    FrameSizes sizes;
    sizes.areaWidth = boundedNumber(file, "video", "area_width", 320, 1, kMaxPixels);
    sizes.areaHeight = boundedNumber(file, "video", "area_height", 240, 1, kMaxPixels);
    sizes.screenWidth = boundedNumber(file, "video", "screen_width", 320, 1, kMaxPixels);
    sizes.screenHeight = boundedNumber(file, "video", "screen_height", 240, 1, kMaxPixels);
    return ruledFrameSizes(sizes);
}

void checkTextFit(CheckContext& check, const TextFitInput& input) {
    const IniFile file(kIni, input.gameIni);
    const FontLibrary library;
    const FontPtr font = openCheckedFont(check, file, input.playerFolder);
    if (!font) return;
    const FrameSizes sizes = gameFrameSizes(file);
    for (const PanelText& line : panelTexts(file, input.folderName, font.get())) checkPanelText(check, font.get(), sizes, line);
    checkTextBoxes(check, font.get(), sizes, input.actions);
}
