// The two folders of the programs: the data folder holds the shipped files (the
// games, the selector's fixed files, the font), the user folder receives every
// file the player or menuforge writes (saved games, saved maps, the generated
// selector, copied icons, screenshots) and the games a user adds.
//
// Portable layout (a folder made by "cmake --install --prefix DIR", play.sh, the
// handheld): both are the program's own folder, the working folder, named ".".
// System layout: the program lives in PREFIX/games and PREFIX/share/games/quon-player
// exists; the data folder is that folder, the user folder is
// $XDG_DATA_HOME/quon-player (XDG_DATA_HOME absolute) or else
// $HOME/.local/share/quon-player, and menuforge lives in PREFIX/lib/games/quon-player.
// On Windows the layouts are chosen alike (PREFIX may be "C:/Program Files/quon"),
// with the user folder %APPDATA%/quon-player; the portable zip is the portable layout.
#pragma once

#include <string>

// Which layout the programs run in.
enum class FolderMode { Portable, System };

// The folders of the running program, decided once at start-up.
struct Folders {
    FolderMode mode = FolderMode::Portable;
    std::string data = ".";   // shipped files: read only
    std::string user = ".";   // written files and added games
    std::string tools = ".";  // the folder that holds menuforge
    std::string dataProblem;  // why the data folder cannot be used; "" when it can
    std::string userProblem;  // why nothing can be written to the user folder; "" when fine
    bool userReadable = true;  // the user folder is a real folder that can be listed
    // A folder whose games are read after the user folder's and before the data
    // folder's: the player's own user folder while a replay writes into a
    // scratch one instead. "" when none.
    std::string userGames;
};

// The portable layout: every folder is the working folder ".".
Folders portableFolders();

// Decides the layout of a program whose executable lies in the absolute folder
// `programDir`, with the environment's XDG_DATA_HOME and HOME (null when unset).
// Looks only at PREFIX/share/games/quon-player when `programDir` is PREFIX/games;
// nothing is created.
Folders decideFolders(const std::string& programDir, const char* xdgDataHome, const char* home);

// decideFolders with the system layout's user folder given: `userFolder`, or
// when that is "" none, for the reason `noUserFolder`.
Folders decideFoldersWithUser(const std::string& programDir, const std::string& userFolder,
                              const std::string& noUserFolder);

// The layout of this system for a program in `programDir`: the user folder of
// the system layout from the environment (folders_posix.cpp) or, on Windows,
// %APPDATA%/quon-player, the roaming application data folder's (folders_windows.cpp).
Folders systemFolders(const std::string& programDir);

// Creates the system layout's user folder when it is missing (with its missing
// parents, mode 0700) and checks that it is a real folder (not a link) that can
// be read and written; sets userProblem and userReadable. Portable: nothing to do.
void prepareUserFolder(Folders& folders);

// The folders of the running program (the portable layout until set).
Folders& currentFolders();

// Joins `relative` to folder `root`; "." is left out, so the portable layout's
// paths stay relative ("save", not "./save").
std::string underFolder(const std::string& root, const std::string& relative);
