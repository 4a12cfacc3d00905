// The action catalogue's records: what an action plays, shows and does.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sound_cache.h"

struct CommandRow;  // command_table.h

// The arguments of a "change", as read at load.
struct ChangeArguments {
    std::optional<std::string> from;  // the cell address, resolved when it runs
    std::optional<int> to;            // the object the cell becomes
};

// The arguments of a "cutscene": texts the cutscene reads as it plays.
struct CutsceneArguments {
    std::optional<std::string> image, transition, duration, allowSkip;
};

// The argument of "changehero", "inventoryadd" and "inventorydel".
struct ObjectArguments {
    std::optional<int> id;
};

// The arguments of a "teleport", as read at load.
struct TeleportArguments {
    std::optional<std::string> zone;
    std::optional<int> x, y;
    std::optional<int> dir;              // none: the hero keeps facing the way it faces
    std::optional<std::string> action;  // the action list performed on arrival
};

// The arguments of a "doaction", as read at load.
struct DoActionArguments {
    std::optional<std::string> list;
    std::optional<int> delay;  // none: the list is performed at once
};

// The argument of an "execl".
struct ExeclArguments {
    std::optional<std::string> exe;
};

// A command's arguments in their own types; none for a name no command has.
using CommandArguments = std::variant<std::monostate, ChangeArguments, CutsceneArguments, ObjectArguments,
                                      TeleportArguments, DoActionArguments, ExeclArguments>;

// One command of an action: its element name and its attributes as written,
// and what is read from them once at load.
struct ActionCommand {
    std::string name;
    std::optional<std::string> param1, param2, param3, param4, param5;
    const CommandRow* row = nullptr;  // the command's row of the table; none for a name it lacks
    CommandArguments arguments;       // the attributes read into their types
    int line = 0;                     // the element's line in actions.xml; 0 when not known
    int action = -1;                  // the id of the action holding it; -1 when not known
};

// One text box of an action ("p" of a "usetext").
struct TextLine {
    std::optional<std::string> text;  // trimmed; none shows no box
    int speaker = 0;                  // object id; 0 the hero
    int smallSpeaker = 0;             // non-zero: the small picture
    int x = 40, y = 40, w = 240, h = 160;
};

// One action: sound, text boxes and commands.
struct ActionDef {
    std::vector<TextLine> text;  // in document order; empty when the action has no "usetext"
    std::optional<std::string> soundName;
    int soundVolume = 0;
    SharedSound sound;  // held for the whole run, decoded when first played; none when loading failed
    std::vector<ActionCommand> commands;
    int line = 0;  // the line of its "action" element in actions.xml; 0 when not known
};
