// Loading "actions.xml" into the action table.
#pragma once

#include <optional>
#include <string>

#include "action_def.h"
#include "xml_text.h"

// Reads "GameDir/actions.xml" into `actions` and `actionCount`. A missing or
// malformed file gives one line on standard error and a table of one empty
// action, and is noted as the reason the game cannot start.
void loadActionCatalogue();

// Reads "GameDir/actions.xml" again. When the file cannot be read (missing, not
// well-formed) the table stays as it was and the result is false, after the
// reader's line on standard error.
bool reloadActionCatalogue();

// Reads catalogue text held in memory into `actions` and `actionCount` as
// loadActionCatalogue reads the file; `path` names the text in reports.
void loadActionCatalogueText(const std::string& text, const std::string& path);

// Fills a text line from a "p" element: box attributes where present, the trimmed text.
void fillTextLine(TextLine& line, xmlNode* node);

// Appends a command with its attribute texts (none where not given) to an
// action, its arguments read as its row of the command table says.
void addCommand(ActionDef& action, const std::string& name, const std::optional<std::string>& param1 = std::nullopt,
                const std::optional<std::string>& param2 = std::nullopt,
                const std::optional<std::string>& param3 = std::nullopt,
                const std::optional<std::string>& param4 = std::nullopt,
                const std::optional<std::string>& param5 = std::nullopt);
