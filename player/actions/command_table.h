// The table of the commands an action may hold: each row names a command
// element and its attributes, reads them into the command's typed arguments
// once at load, and runs the command. Adding a command is adding a row (and
// its check, keyed by the row's name, in the checker).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "action_def.h"
#include "data_message.h"

// One command: its element name, the attributes it reads (in the order of
// ActionCommand's param1 to param5), how it reads them and how it runs.
struct CommandRow {
    const char* name;
    std::vector<std::string> attributes;
    void (*read)(ActionCommand& command);
    void (*run)(const ActionCommand& command, int x, int y, const std::optional<std::string>& zone);
};

// Every command, in the order the checker lists them.
const std::vector<CommandRow>& commandTable();

// The row of the command named `name`; none when no command has that name.
const CommandRow* findCommand(const std::string& name);

// A command with its attribute texts, its row and its arguments read; `line`
// and `action` say where it is written (0 and -1: not known).
ActionCommand readCommand(const std::string& name, const std::optional<std::string>& param1 = std::nullopt,
                          const std::optional<std::string>& param2 = std::nullopt,
                          const std::optional<std::string>& param3 = std::nullopt,
                          const std::optional<std::string>& param4 = std::nullopt,
                          const std::optional<std::string>& param5 = std::nullopt, int line = 0, int action = -1);

// Where a command is written, for the lines about it: actions.xml, its line and its action.
DataPlace commandPlace(const ActionCommand& command);
