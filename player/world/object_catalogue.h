// Loading "objects.xml" into the object table, and looking objects up safely.
#pragma once

#include <string>

#include "object_def.h"

struct XmlParseError;

// The object table never has more entries than this: an "object" whose id is
// this large or larger is skipped (with a debug line), so that a stray huge id
// in a game file cannot make the player allocate millions of entries.
inline constexpr int kMaxObjectCount = 65536;

// Reads "GameDir/objects.xml" into `objects`, every picture converted to the display format.
// A missing or malformed file gives one line on standard error and a table of
// one empty object, and is noted as the reason the game cannot start.
void loadObjectCatalogue();

// Reads "GameDir/objects.xml" again, every picture from its file. When the file
// cannot be read (missing, not well-formed) the table stays as it was and the
// result is false, after the reader's line on standard error; `why`, when
// given, receives the reason and its line.
bool reloadObjectCatalogue(XmlParseError* why = nullptr);

// Reads catalogue text held in memory into `objects` as loadObjectCatalogue reads
// the file; `path` names the text in reports, pictures come from "GameDir/images".
void loadObjectCatalogueText(const std::string& text, const std::string& path);

// Returns the object with this id, or an empty object for an id outside the table.
const ObjectDef& objectFor(int id);

// Returns how many picture sheet files the last loadObjectCatalogue read (for tests and benchmarks).
int objectSheetLoadCount();

// Returns a number that changes with every load of the catalogue (its pictures are new then).
int objectCatalogueGeneration();
