// Finding where a line about a game's data points: the name of a game's file
// relative to its folder, the line of an offset in a text, of an INI entry and
// of an XML element.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "data_message.h"

// The name of file `name` in the game's folder `folder` ("" for the folder itself): "folder/name".
std::string gameFileName(const std::string& folder, const std::string& name);

// `path` relative to the current game's folder: "GameDir/zones/a.map" and the
// same file in the user or data folder's copy of the game become "zones/a.map";
// a path in none of them is kept.
std::string gameRelativeName(const std::string& path);

// The line (from 1) on which byte `offset` of `text` stands.
int lineOfOffset(std::string_view text, std::size_t offset);

// The place of entry group/key in the game's INI file `folder`/`name`, its line
// read from the file; line 0 when the file or the entry is not there.
DataPlace iniEntryPlace(const std::string& folder, const std::string& name, const std::string& group,
                        const std::string& key);

// The line of an XML element as the parser counted it; 0 when unknown.
int elementLine(const xmlNode* node);
