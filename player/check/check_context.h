// What a check of one game knows while it runs: its findings, the ids the
// catalogues define, the zones read so far, and the checks of references that
// every file shares (action lists, object ids, cells, files).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "findings.h"

class CheckMixer;

// A trigger of a zone's map, with the line of the map that holds it.
struct ZoneTrigger {
    int x = -1, y = -1;
    std::string actionList;
    int line = 0;
};

// A zone as the player would load it from the game's own files.
struct ZoneFacts {
    bool settings = false;  // zones/NAME.ini is readable
    bool map = false;       // zones/NAME.map is readable
    int width = 0, height = 0;
    int heroX = 1, heroY = 1;
    std::vector<int> cells;
    std::vector<ZoneTrigger> triggers;  // the triggers the player keeps, in slot order

    // Tells whether the zone has cells to play on.
    bool playable() const { return settings && map && !cells.empty(); }
    // Tells whether (x, y) is a cell of the zone.
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Where an id or a name stands in a file, for the messages about it.
struct Place {
    std::string file;
    int line = 0;
};

// What a named file must be besides an ordinary file inside the game.
enum class FileKind {
    Any,      // only there
    Picture,  // decodes with the player's picture loader
    Sound,    // Ogg Vorbis or WAV that decodes as a sound effect
    Music,    // Ogg Vorbis or WAV that opens as music
};

// The picture an object is drawn with, as its last "image" element gives it.
struct ObjectPicture {
    int line = 0;                               // the "image" element's line in objects.xml
    std::string file;                           // its file in images/
    std::optional<std::pair<int, int>> size;    // the picture's (or cut-out's) size; none when it does not load
};

// The state of one check.
// The folder of the game selector: the player clears its save at every start and
// shows it no title menu.
constexpr const char* kSelectorFolder = "selector";

struct CheckContext {
    CheckContext();
    ~CheckContext();
    CheckContext(const CheckContext&) = delete;
    CheckContext& operator=(const CheckContext&) = delete;

    Findings findings;
    std::map<int, int> objectLines;  // object id -> line of its definition in objects.xml
    std::map<int, int> actionLines;  // action id -> line of its definition in actions.xml
    std::set<int> walkable;          // ids of walkable objects
    bool objectsRead = false;        // objects.xml was read, so ids can be judged
    bool actionsRead = false;        // actions.xml was read
    std::map<std::string, ZoneFacts> zones;
    bool continues = true;           // a saved game can be continued (not the selector)
    std::string playerFolder;        // the player's folder, whose "fonts" holds the game's font
    std::map<int, ObjectPicture> pictures;  // object id -> its picture (objects without one are missing)
    std::map<int, ObjectPicture> portraits;  // object id -> its portrait (objects without one are missing)
    std::set<std::string> sheetGrids;        // sheet file and grid whose fit is checked

    // Reads zone `name` once (settings and the map in zones/) and keeps it.
    const ZoneFacts& zone(const std::string& name);

    // Checks an action list given at `at`: its syntax and that every id names an action.
    void actionList(const std::string& list, const Place& at, const std::string& what);
    // Checks that object `id` is defined; `what` names the reference in the message.
    void objectId(int id, const Place& at, const std::string& what);
    // Checks that `zoneName` is a zone with cells; false (with an error) when not.
    bool zoneExists(const std::string& zoneName, const Place& at, const std::string& what);
    // Checks that cell (x, y) lies inside zone `zoneName` (which exists).
    bool cellInside(const std::string& zoneName, int x, int y, const Place& at, const std::string& what);
    // Checks that file `name` of `folder` exists inside the game and is of `kind`.
    // Returns the picture's size when it is a picture that decodes.
    std::optional<std::pair<int, int>> gameFile(const std::string& folder, const std::string& name,
                                                const Place& at, const std::string& what, FileKind kind);
    // Checks, once per object, that object `id` has a picture in the hero's layout;
    // `why` says what makes it the hero ("hero_id of zones/room.ini").
    void heroObject(int id, const std::string& why);

    // The hero objects checked so far.
    const std::set<int>& heroes() const { return heroes_; }

private:
    // Why the sound or music at `path` is not played, "" when it is (remembered by path).
    std::string soundFileProblem(const std::string& path, FileKind kind);

    // Decoded sizes by path, or why the picture was refused.
    std::map<std::string, std::pair<std::optional<std::pair<int, int>>, std::string>> pictureSizes_;
    std::map<std::pair<std::string, FileKind>, std::string> decoded_;  // sound problems by path
    std::unique_ptr<CheckMixer> mixer_;                                        // opened at the first sound
    std::set<int> heroes_;                                                     // hero objects checked
};

// Line numbers of a text by byte offset.
class LineIndex {
public:
    // Indexes the line starts of `text`.
    explicit LineIndex(const std::string& text);
    // The line (from 1) that holds byte `offset`.
    int lineAt(std::size_t offset) const;
    // The text of line `line` (from 1) without its line feed; "" past the end.
    std::string lineText(const std::string& text, int line) const;

private:
    std::vector<std::size_t> starts_;
};

// Tells whether `text` is an optional "-" and at most ten digits, blanks around allowed.
bool isWholeNumber(std::string text);

// Quotes a text for a message, shortened when long.
std::string quoted(const std::string& text);

// Lists names as "a, b and c" (with `last` " or ": "a, b or c").
std::string nameList(const std::vector<std::string>& names, const char* last = " and ");
