// The system layout's user folder on Windows: quon-player in the roaming
// application data folder (%APPDATA%), found with SHGetKnownFolderPath.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "folders.h"
#include "windows_text.h"

namespace {

// The roaming application data folder with "/" between its parts, or "" when the system names none.
std::string roamingAppData() {
    PWSTR wide = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &wide) == S_OK && wide != nullptr) {
        folder = utf8FromWide(wide);
    }
    CoTaskMemFree(wide);
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    while (folder.size() > 3 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

Folders systemFolders(const std::string& programDir) {
    const std::string appData = roamingAppData();
    return decideFoldersWithUser(programDir, appData.empty() ? std::string() : appData + "/quon-player",
                                 "the system names no application data folder");
}
