// The one gateway between the player and the files of a game. Every name that
// comes from a game's data (pictures, sounds, music, cutscenes, zones, the
// font) is joined to its folder here: a name that could leave the folder is
// refused, only regular files inside the game's own folder are taken, and what
// is read whole is capped. A game's files are looked up first in the user
// folder's GAME/ and then in the data folder's GAME/ (one folder in the portable
// layout). Writes go only into the game's save folder in the user folder, which
// must be a real folder inside the game's folder, through the atomic writer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_io.h"
#include "folders.h"

// The largest picture, sound or music file the player takes (256 MiB).
inline constexpr long long kMaxMediaFileBytes = 256LL << 20;

// The largest font file the player takes (32 MiB: the largest real fonts,
// whole Chinese or Japanese sets, are some 20 MiB).
inline constexpr long long kMaxFontFileBytes = 32LL << 20;

// The font the player falls back on, in its own fonts folder.
inline constexpr const char* kPlayerFontName = "dejavusans.ttf";

// Tells whether `name` may be joined to a folder: not empty, not absolute, no
// ".." component, no backslash, no NUL byte. With `windows` also no drive
// ("C:"), no ":" (a stream), no character Windows refuses, no reserved device
// name (CON, NUL, COM1...) and no part ending in a dot or a blank (path_rules.h).
bool isSafeGameNameFor(const std::string& name, bool windows);

// isSafeGameNameFor with the rules of this build's system (Windows' on Windows only,
// so that a game made on Linux plays the same there).
bool isSafeGameName(const std::string& name);

// Tells whether `name` is a plain file name for the rules of `windows`: a safe name without "/" and not ".".
bool isPlainFileNameFor(const std::string& name, bool windows);

// isPlainFileNameFor with the rules of this build's system.
bool isPlainFileName(const std::string& name);

// Tells whether `dir` may name a game folder beside the player: a plain file name.
bool isGameFolderName(const std::string& dir);

// Returns the path of file `name` in the current game's folder `folder`
// ("images", "sounds", ...; "" for the game's folder itself), taken from the user
// folder's copy of the game when it has the file, else from the data folder's;
// "save" is looked up in the user folder only. None, with a debug line, when the
// name is refused, the file is missing or not a regular file, lies outside the
// game's folder (through a link) or is larger than `cap` bytes.
std::optional<std::string> gameFilePath(const std::string& folder, const std::string& name,
                                        long long cap = kMaxMediaFileBytes);

// Returns the path of the font `name` in the "fonts" folder of `playerFolder` (the
// data folder unless given): a safe name of a regular file no larger than the
// media cap. The fonts folder is the player's own, so a link there is followed
// (a system installation links the font to the system's copy).
std::optional<std::string> fontFilePath(const std::string& name,
                                        const std::string& playerFolder = currentFolders().data);

// Returns the path of the game's own font `name` in its "fonts" folder, looked
// up as gameFilePath does with the font cap; none, silently, when the game
// ships no such file, and with a debug line when it is refused.
std::optional<std::string> gameFontFilePath(const std::string& name);

// Tells whether the current game's folders hold an entry "fonts/`name`" of any
// kind (even one the gateway refuses); false for a name that is not safe.
bool gameHasFontEntry(const std::string& name);

// The folders the game `game` is looked up in, first to last: the user folder's
// copy, the one in the folder of the user's games when a replay set one, and
// the data folder's (one folder in the portable layout).
std::vector<std::string> gameFolderCandidates(const std::string& game);

// The folder of the current game that holds its game.ini (the last candidate when none does).
std::string currentGameFolder();

// Reads the picture, sound or music file at `path` (as gameFilePath gave it)
// whole, up to the media cap.
ReadStatus readMediaFile(const std::string& path, std::string& bytes);

// Reads file `name` of the current game's folder `folder` whole (capped for text
// files); false, with a debug line unless it is simply missing, when it cannot.
bool readGameFile(const std::string& folder, const std::string& name, std::string& bytes);

// The files of the save folder are written as one saved game: what
// writeSaveFileLater and writeSaveFile ask for waits as one pending commit
// (pending_save.h) that goes to the disk as one unit (save_journal.h). Reading
// a save file (readGameFile, saveFileExists) sees the pending files and
// otherwise the last commit, whole; every function below that looks at the
// save folder itself first commits what is pending and waits for the queued
// writes, so it never overtakes them.

// Returns the user folder's "GameDir/save" when it is a real folder (not a link);
// with `create`, a missing save folder (and the game's folder in the user folder)
// is made first. None, with one standard-error line when "save" exists but is
// not a real folder; none, silently, when the user folder cannot be written
// (start-up said so once).
std::optional<std::string> saveFolderPath(bool create);

// The folder of save slot `slot` (save_slots.h) when it is a real folder: the
// one in use where the save folder is, the others in the user folder's copy of
// the game; none when it is missing. Waits for the queued writes first.
std::optional<std::string> slotFolderPath(int slot);

// slotFolderPath with a missing slot folder made first.
std::optional<std::string> slotFolderCreated(int slot);

// The folder that holds the slot folders of the current game and its slots.ini
// (the user folder's copy of the game, also while the slot in use is a scratch
// copy; "" when there is none).
std::string saveSlotsFolder();

// Where the save folder of the current game is: the user folder's (as at
// start), the "save" folder inside a scratch folder (which must exist) for a
// player whose game is being played by another one, or none at all.
enum class SavePlace { UserFolder, Scratch, Nowhere };

// Sends every later use of the save folder to `place` (`scratch` names the
// folder that holds the scratch "save"); first waits for the writes queued so far.
void placeSaveFolder(SavePlace place, const std::string& scratch = std::string());

// Adds file `name` of the save folder (created when missing) with `bytes` to the
// pending commit and commits it now with everything pending; false when it cannot.
bool writeSaveFile(const std::string& name, const std::string& bytes);

// Adds file `name` of the save folder (created when missing) to the pending
// commit, its bytes made by `make` when the commit (or a read) needs them; false,
// with nothing added, when the name is refused or there is no save folder. When
// the commit fails, takeFailedLaterWrites tells `label` (nothing without one).
bool writeSaveFileLater(const std::string& name, std::function<std::string()> make, const std::string& label = {});

// Tells whether file `name` is in the saved game: pending, or in the last commit
// (a regular file no larger than the text cap).
bool saveFileExists(const std::string& name);

// The names of the save folder's files in the last commit, in name order
// (names that begin with "." aside); none without a save folder.
std::vector<std::string> saveFileNames();

// Rolls back a commit of the save folder that a kill or a power cut cut short
// and removes leftover temporary files; true when no journal remains.
bool recoverSave();

// Forgets the pending files, rolls back an interrupted commit, then deletes
// every entry of the save folder whose name does not begin with "." (save.ini
// first), never following a link (a link is removed itself) and never entering a folder.
void clearSaveFolder();
