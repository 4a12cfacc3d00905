/*
 * Chooses the folder layout and answers what depends on it, all through the shared
 * currentFolders() record. settleFolders has to run first, since the other functions act on the
 * mode and paths it stores there.
 */
#include "player_folders.h"

#include <cstdio>
#include <cstdlib>

#include "build_config.h"
#include "folders.h"
#include "program_dir.h"

void settleFolders(const char* argv0) {
    if (kHandheld) {
        currentFolders() = portableFolders();
        return;
    }
    currentFolders() = systemFolders(programDirectory(argv0));
}

std::string foldersVersionText() {
    const Folders& folders = currentFolders();
    if (folders.mode == FolderMode::Portable) return std::string();
    return "installed system-wide\ndata folder: " + folders.data + "\nuser folder: " +
           (folders.user.empty() ? std::string("none") : folders.user) + "\n";
}

void openUserFolder() {
    Folders& folders = currentFolders();
    if (folders.mode == FolderMode::Portable) return;
    // Checked before prepareUserFolder, so an unusable data folder ends the run before the user
    // folder is touched.
    if (!folders.dataProblem.empty()) {
        std::fprintf(stderr, "quon-player: cannot use the data folder %s: %s\n", folders.data.c_str(),
                     folders.dataProblem.c_str());
        std::exit(1);
    }
    prepareUserFolder(folders);
    // Read only after the preparation above; an empty text means there is nothing to warn about.
    if (folders.userProblem.empty()) return;
    std::fprintf(stderr, "quon-player: cannot write in the user folder %s: %s: playing on without saving\n",
                 folders.user.empty() ? "(none)" : folders.user.c_str(), folders.userProblem.c_str());
    std::fflush(stderr);
}

// The selector builder's file name: Windows starts a program by its whole name.
#ifdef _WIN32
constexpr const char* kBuilderFile = "menuforge.exe";
#else
constexpr const char* kBuilderFile = "menuforge";
#endif

std::string selectorBuilderPath() {
    const Folders& folders = currentFolders();
    // The portable path is relative, so it depends on the working directory at the moment the
    // builder is started.
    return (folders.mode == FolderMode::Portable ? std::string(".") : folders.tools) + "/" + kBuilderFile;
}

std::vector<std::string> selectorBuilderArguments() {
    const Folders& folders = currentFolders();
    if (folders.mode == FolderMode::Portable) return {"./menuforge"};
    // An empty user folder is still passed, as an empty argument, so that its flag keeps a value.
    return {"menuforge", "--data-folder", folders.data, "--user-folder", folders.user};
}
