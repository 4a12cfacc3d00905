// The action catalogue's records: what an action plays, shows and does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sound_cache.h"

// One command of an action: its element name and its attributes as written.
struct ActionCommand {
    std::string name;
    std::optional<std::string> param1, param2, param3, param4, param5;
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
};

// The action fields of the session.
struct ActionState {
    std::vector<ActionDef> actions;  // indexed by action id
    int actionCount = 0;             // largest id + 1, at least 1 once loaded
    int useCellX = 0, useCellY = 0;  // the cell an object use applies to
};
