// Following a game from its start: any bytes, cut at each byte 0x01, become a
// game's game.ini, objects.xml, actions.xml and two zones "a" and "b" (settings
// and map each), which are followed as -check follows them. The pass ends, and
// what it reaches is made of what the game defines: zones with cells, triggers
// of their maps, defined actions, inventory objects above 0.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "action_check.h"
#include "check_context.h"
#include "fuzz_support.h"
#include "object_check.h"
#include "platform_state.h"
#include "reach_game.h"
#include "reach_walk.h"
#include "xml_check.h"

namespace {

// The files the input's parts become, in order.
const char* const kFiles[] = {"game.ini", "objects.xml", "actions.xml", "zones/a.ini",
                              "zones/a.map", "zones/b.ini", "zones/b.map"};

// Writes `text` as file `name` of the folder `dir`.
void writeFile(const std::string& dir, const char* name, const std::string& text) {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
}

// The input cut at each byte 0x01 into as many parts as there are files (the missing ones empty).
std::vector<std::string> parts(const std::string& input) {
    std::vector<std::string> cut(std::size(kFiles));
    std::size_t part = 0;
    for (const char c : input) {
        if (c == '\x01' && part + 1 < cut.size()) {
            ++part;
        } else {
            cut[part] += c;
        }
    }
    return cut;
}

// Checks that what was reached is made of what the game defines.
void checkReached(CheckContext& check, const ReachResult& reached) {
    for (const std::string& zone : reached.zones) fuzzCheck(check.zone(zone).playable(), "reached zones have cells");
    for (const auto& [zone, fired] : reached.triggers) {
        for (const std::size_t index : fired) {
            fuzzCheck(index < check.zone(zone).triggers.size(), "fired triggers are triggers of their zone");
        }
    }
    for (const int id : reached.actions) fuzzCheck(check.actionLines.count(id) == 1, "reached actions are defined");
    for (const int id : reached.items) fuzzCheck(id > 0, "inventory objects are above 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        const std::string folder = makeScratchFolder("quon-fuzz-reach");
        std::filesystem::create_directories(folder + "/zones");
        return folder;
    }();
    const std::vector<std::string> files = parts(fuzzInputText(data, size));
    for (std::size_t i = 0; i < files.size(); ++i) writeFile(dir, kFiles[i], files[i]);
    platformState().GameDir = dir;
    CheckContext check;
    XmlDocPtr objects = readCheckedCatalogue(check, "objects.xml");
    XmlDocPtr actions = readCheckedCatalogue(check, "actions.xml");
    xmlNode* objectRoot = objects ? xml().docGetRootElement(objects.get()) : nullptr;
    xmlNode* actionRoot = actions ? xml().docGetRootElement(actions.get()) : nullptr;
    if (objectRoot) defineCheckedObjects(check, objectRoot);
    if (actionRoot) defineCheckedActions(check, actionRoot);
    check.zone("a");
    check.zone("b");
    ReachGame game;
    readReachGame(check, objectRoot, actionRoot, files[0], game);
    const ReachResult reached = followGame(check, game);
    if (reached.finished) checkReached(check, reached);
    return 0;
}
