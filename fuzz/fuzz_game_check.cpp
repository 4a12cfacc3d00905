// The checker on a small game one of whose files is the fuzz input: the first
// byte chooses the file (game.ini, the zone's settings, its map, objects.xml or
// actions.xml), the rest is its text. The check must end with its summary line
// and a status of 0 or 1, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "game_check.h"

namespace {

// The files of the game, the clean text each has when it is not the one fuzzed.
struct GameFile {
    const char* path;
    const char* text;
};

const GameFile kFiles[] = {
    {"game.ini", "[general]\ninitial_zone = \"room\"\ninitial_action = \"1\"\nfont_color = 0xfff2d8\n"},
    {"zones/room.ini", "[general]\nwidth = 4\nheight = 3\nhero_x = 1\nhero_y = 1\nhero_id = 3\n"},
    {"zones/room.map", "2,2,2,2,\n2,1,1,2,\n2,2,2,2,\n1,1,2\n"},
    {"objects.xml",
     "<objects><object id=\"1\"><name>Floor</name><walkable/></object>\n"
     "<object id=\"2\"><name>Wall</name><use action=\"2\"/></object>\n"
     "<object id=\"3\"><name>Hero</name></object></objects>\n"},
    {"actions.xml",
     "<actions><action id=\"1\"><doaction id=\"2\" delay=\"500\"/></action>\n"
     "<action id=\"2\"><usetext><p>Stone.</p></usetext><cutscene image=\"x.png\" duration=\"1\"/></action>"
     "</actions>\n"},
};
constexpr std::size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

std::string gameFolder;
std::string playerFolder;

// Writes `text` as file `path` of the game.
void writeGameFile(const std::string& path, const std::string& text) {
    std::ofstream(gameFolder + "/" + path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startDummyVideo();
    const std::string scratch = makeScratchFolder("quon-fuzz-check");
    gameFolder = scratch + "/game";
    playerFolder = scratch + "/player";
    std::string made = "mkdir -p '" + gameFolder + "/zones' '" + playerFolder + "'";
    fuzzCheck(std::system(made.c_str()) == 0, "the scratch game could not be made");
    for (const GameFile& file : kFiles) writeGameFile(file.path, file.text);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const GameFile& fuzzed = kFiles[data[0] % kFileCount];
    writeGameFile(fuzzed.path, fuzzInputText(data + 1, size - 1));
    std::string report;
    const int status = checkGame(gameFolder, playerFolder, report);
    writeGameFile(fuzzed.path, fuzzed.text);
    fuzzCheck(status == kCheckClean || status == kCheckErrors, "the check ended with another status");
    const std::string summary = gameFolder + ": ";
    const std::size_t last = report.rfind(summary);
    fuzzCheck(last != std::string::npos && report.back() == '\n', "the report has no summary line");
    return 0;
}
