// Names the game gives to its files that differ from the files' own names only
// in case ("Tiles.PNG" for "tiles.png"): a system that tells such names apart
// does not find the file, one that does not (Windows) does, so a game made on
// one fails on the other. Looked up for the messages about a missing file.
#pragma once

#include <optional>
#include <string>

// The file of the game's folder, relative to it with "/" between its parts,
// whose name differs from `name` (so written) only in case, where the system
// tells such names apart and there is no `name` itself; none otherwise.
std::optional<std::string> gameNameInOtherCase(const std::string& name);

// The same for a file of the folder `base` (the player's fonts folder): the
// name relative to `base` of the file that differs from `name` only in case.
std::optional<std::string> nameInOtherCaseUnder(const std::string& base, const std::string& name);

// The words telling that `what` is named `named` in the game while the file
// is `file`: "WHAT is named NAMED in the game; the file is FILE: names differ
// in case, which fails on Linux".
std::string caseDifferenceText(const std::string& what, const std::string& named, const std::string& file);
