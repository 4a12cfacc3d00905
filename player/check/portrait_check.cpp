/*
 * Lays out the text box of each spoken line in the actions and compares it with the portraits that
 * the object check stored in the context, so that check has to come first. Each "p" under a
 * "usetext" is read into a TextLine, its speaker is turned into object ids, and each id with a
 * portrait of known size is tried in that box. A PortraitScan carries the context, the game area's
 * size and the warnings already given through the whole pass.
 */
#include "portrait_check.h"

#include <set>
#include <tuple>
#include <vector>

#include "action_catalogue.h"
#include "text.h"
#include "text_box.h"
#include "text_fit_check.h"
#include "xml_check.h"

namespace {

constexpr const char* kIni = "game.ini";
constexpr const char* kActions = "actions.xml";
constexpr const char* kObjects = "objects.xml";

// What one check of the portraits works with.
struct PortraitScan {
    CheckContext& check;
    FrameSizes sizes;
    std::set<std::tuple<int, long long, long long>> reported;  // portrait id and box size warned about
};

// The objects whose portrait a box of `speaker` shows: the speaker, or for 0 every hero.
std::vector<int> speakersOf(const CheckContext& check, int speaker) {
    // The id is returned even if it has no portrait; checkBoxPortrait drops it then.
    if (speaker != 0) return {speaker};
    return std::vector<int>(check.heroes().begin(), check.heroes().end());
}

// Warns when the portrait of object `id` does not fit the box of "p" element `node`.
void checkBoxPortrait(PortraitScan& scan, int id, int action, const TextLine& line, xmlNode* node) {
    const auto known = scan.check.portraits.find(id);
    if (known == scan.check.portraits.end() || !known->second.size) return;
    const ObjectPicture& portrait = known->second;
    const PortraitSize size{portrait.size->first, portrait.size->second};
    // The text is left empty because only the box's size and the portrait's fit are read from the
    // result.
    const TextBoxLayout box = layoutTextBox(nullptr, scan.sizes.areaWidth, scan.sizes.areaHeight, line.x, line.y,
                                            line.w, line.h, "", line.smallSpeaker, &size);
    // The order matters: a box is remembered only once it has clipped the portrait. The same
    // portrait in ten clipping boxes of 300 x 80 gives one warning, for the first of them, while a
    // 200 x 80 box that clips it gives another.
    if (!box.portrait.clipped || !scan.reported.emplace(id, box.w, box.h).second) return;
    const PortraitSize room = portraitRoom(box.w, box.h);
    scan.check.findings.warning(
        kObjects, portrait.line,
        formatText("the portrait %s of object %d is %lld x %lld pixels: the text box of action %d (line %d of "
                   "actions.xml, %lld x %lld) has room for %lld x %lld beside its text, so it is shown clipped "
                   "to %lld x %lld; make the picture smaller or the box larger",
                   quoted(portrait.file).c_str(), id, size.w, size.h, action, elementPlace(kActions, node).line,
                   box.w, box.h, room.w, room.h, box.portrait.shownW, box.portrait.shownH));
}

}  // namespace

void checkPortraits(CheckContext& check, const PortraitInput& input) {
    // Leaves before game.ini is parsed when there is nothing to compare, and keeps the loop below
    // from following a null root.
    if (check.portraits.empty() || !input.actions) return;
    PortraitScan scan{check, gameFrameSizes(IniFile(kIni, input.gameIni)), {}};
    for (xmlNode* action = input.actions->children; action; action = action->next) {
        if (!isElement(action, "action")) continue;
        // The id only labels the warning. Every definition of a repeated action id is scanned, not
        // just the last.
        const int id = intAttribute(action, "id");
        for (xmlNode* usetext = action->children; usetext; usetext = usetext->next) {
            if (!isElement(usetext, "usetext")) continue;
            for (xmlNode* p = usetext->children; p; p = p->next) {
                if (!isElement(p, "p")) continue;
                // Made anew for each "p", so no position or speaker carries over from the line
                // before.
                TextLine line;
                fillTextLine(line, p);
                if (!line.text) continue;
                for (const int speaker : speakersOf(check, line.speaker)) checkBoxPortrait(scan, speaker, id, line, p);
            }
        }
    }
}
