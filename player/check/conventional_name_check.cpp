#include "conventional_name_check.h"

#include <set>

#include "file_system.h"
#include "platform_state.h"
#include "xml_text.h"

namespace {

// The files of images/ that an object names as its picture or portrait.
std::set<std::string> objectPictureNames(const CheckContext& check) {
    std::set<std::string> names;
    for (const auto* pictures : {&check.pictures, &check.portraits}) {
        for (const auto& [id, picture] : *pictures) names.insert(picture.file);
    }
    return names;
}

// The files of cutscenes/ that a "cutscene" of an action names.
std::set<std::string> cutsceneNames(xmlNode* actions) {
    std::set<std::string> names;
    if (!actions) return names;
    for (xmlNode* action = actions->children; action; action = action->next) {
        if (!isElement(action, "action")) continue;
        for (xmlNode* command = action->children; command; command = command->next) {
            if (!isElement(command, "cutscene")) continue;
            if (const std::optional<std::string> image = textAttribute(command, "image")) names.insert(*image);
        }
    }
    return names;
}

// Warns about the files "folder/stem.EXT" when "folder/stem" is missing and no
// name in `named` is theirs; `what` says what the file without extension is.
void checkFolder(CheckContext& check, const std::string& folder, const std::string& stem,
                 const std::set<std::string>& named, const char* what) {
    const std::string path = platformState().GameDir + "/" + folder;
    if (pathStatus(path + "/" + stem, false).kind != EntryKind::Missing) return;
    const std::optional<std::vector<std::string>> entries = folderEntryNames(path);
    if (!entries) return;
    for (const std::string& name : *entries) {
        if (name.size() <= stem.size() + 1 || name.compare(0, stem.size() + 1, stem + ".") != 0) continue;
        if (named.count(name) || pathStatus(path + "/" + name, false).kind != EntryKind::Regular) continue;
        check.findings.warning(folder + "/" + name, 0,
                               std::string(what) + " is \"" + folder + "/" + stem +
                                   "\", without an extension: the player does not take this file for it (rename it " +
                                   stem + ")");
    }
}

}  // namespace

void checkConventionalNames(CheckContext& check, xmlNode* actions) {
    checkFolder(check, "images", "icon", objectPictureNames(check), "the game's icon");
    checkFolder(check, "cutscenes", "title", cutsceneNames(actions), "the title picture");
}
