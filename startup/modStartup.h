#pragma once
// The program's start before its window opens: names the settings file, finds the
// game folder and loads the game data from it.

#include "platform/file_services.h"
#include "startup/folder_stores.h"
#include "store/load_saved_games.h"
#include "store/modStructure.h"

#include <functional>
#include <string>

namespace startup {

// What proves a folder to be the game's; appended whatever the folder ends with.
constexpr char GameExecutable[] = "\\Carma2.Exe";

// The program's folder, a backslash, the program's title and ".ini".
std::string SettingsFilePath(const std::string& programFolder);

// True when `folder` followed by GameExecutable names a plain file (not hidden, not
// a system file, not a folder). A test that cannot be carried out fails (the file
// services answer false).
bool HoldsGameExecutable(const std::string& folder, platform::FileServices& files);

using GameDataLoader = std::function<void(store::modStructure&, platform::FileServices&)>;

// Sets SettingsFile, then takes the game folder that `stores` read first: that
// folder alone decides. A folder holding the game's executable is remembered by
// FolderStores::RememberFoundFolder, goes into GamePath with a trailing backslash,
// and the game data are loaded from it; otherwise GamePathMissing is set and nothing
// is loaded.
void FindGameFolderAndLoad(store::modStructure& state, const std::string& programFolder,
                           platform::FileServices& files, FolderStores& stores,
                           const GameDataLoader& loadSavedGames);

// The same with the loader of the game data.
inline void FindGameFolderAndLoad(store::modStructure& state, const std::string& programFolder,
                                  platform::FileServices& files, FolderStores& stores) {
    FindGameFolderAndLoad(
        state, programFolder, files, stores,
        [](store::modStructure& s, platform::FileServices& f) { store::LoadSavedGames(s, f); });
}

} // namespace startup
