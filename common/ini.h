// The INI layer: one current file at a time, typed reads with a default,
// writes that mark the file changed, and a save on close only when changed.
#pragma once

#include <string>

#include "ini_document.h"

// The one INI file the program has open, and where reports of unreadable lines go.
struct IniState {
    IniDocument document;
    std::string path;                 // where the file is saved on close
    std::string cachedGroupName;      // name of the group selected last
    IniGroup* cachedGroup = nullptr;  // that group; the leading section after iniOpen
    bool isOpen = false;
    bool changed = false;
    IniReporter reporter;  // empty means nowhere
};

// Makes `state` the record the INI layer works on from now on (the player keeps
// it in its session record); until a program names one, the layer keeps its own.
void useIniState(IniState& state);

// Makes the file at `path` the current INI file; does nothing while one is open.
void iniOpen(const std::string& path);
// Makes `text` the current INI file, as if read from `path` (where it is saved
// on close when changed); does nothing while one is open.
void iniOpenText(const std::string& text, const std::string& path);
// Makes a new empty document the current INI file, saved at `path` on close
// (replacing any file there); does nothing while one is open.
void iniCreate(const std::string& path);
// Saves the current file when a write changed it, then closes it; false when
// no file was open or the save failed (the file on disk is then unchanged).
bool iniClose();
// Closes the current file without saving it, handing the text a save would
// write to `text`; false (and `text` empty) when no file was open.
bool iniCloseToText(std::string& text);

// Returns the int entry group/key, or `fallback`.
int iniReadInt(const std::string& group, const std::string& key, int fallback);
// Returns the boolean entry group/key, or `fallback`.
bool iniReadBool(const std::string& group, const std::string& key, bool fallback);
// Returns the float entry group/key, or `fallback`.
float iniReadFloat(const std::string& group, const std::string& key, float fallback);
// Returns a copy of the text entry group/key, or `fallback`; a text that is not
// valid UTF-8 is read as Latin-1 and returned converted to UTF-8.
std::string iniReadText(const std::string& group, const std::string& key,
                        const std::string& fallback);

// Sets an int entry, creating group and entry when missing.
void iniWriteInt(const std::string& group, const std::string& key, int value);
// Sets a boolean entry, creating group and entry when missing.
void iniWriteBool(const std::string& group, const std::string& key, bool value);
// Sets a float entry, creating group and entry when missing.
void iniWriteFloat(const std::string& group, const std::string& key, float value);
// Sets a text entry, creating group and entry when missing.
void iniWriteText(const std::string& group, const std::string& key, const std::string& value);

// Tells whether a file is open (for callers that must not open a second one).
bool iniIsOpen();
// Routes reports of unreadable lines (e.g. into the debug log); empty = silent.
void iniSetReporter(IniReporter reporter);
