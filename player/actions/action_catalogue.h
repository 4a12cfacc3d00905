// Loading "actions.xml" into the action table.
#pragma once

#include <optional>
#include <string>

#include "action_def.h"

// Reads "GameDir/actions.xml" into `actions` and `actionCount`.
void loadActionCatalogue();

// Reads "GameDir/actions.xml" again. When the file cannot be read (missing, not
// well-formed) the table stays as it was and the result is false, after the
// reader's line on standard error.
bool reloadActionCatalogue();

// Reads catalogue text held in memory into `actions` and `actionCount` as
// loadActionCatalogue reads the file; `path` names the text in reports.
void loadActionCatalogueText(const std::string& text, const std::string& path);

// Appends a command with its arguments (none where not given) to an action.
void addCommand(ActionDef& action, const std::string& name, const std::optional<std::string>& param1 = std::nullopt,
                const std::optional<std::string>& param2 = std::nullopt,
                const std::optional<std::string>& param3 = std::nullopt,
                const std::optional<std::string>& param4 = std::nullopt,
                const std::optional<std::string>& param5 = std::nullopt);
