/*
 * Names the settings file and asks the folder stores for the first remembered folder. When that
 * folder holds the game's executable, the folder is remembered and the game data are loaded from
 * it; otherwise the folder is flagged as missing.
 */
#include "startup/modStartup.h"

#include "platform/program_identity.h"
#include "startup/Misc.h"

namespace startup {

std::string SettingsFilePath(const std::string& programFolder) {
    return programFolder + "\\" + platform::ProgramTitle() + ".ini";
}

bool HoldsGameExecutable(const std::string& folder, platform::FileServices& files) {
    return files.IsPlainFile(folder + GameExecutable);
}

void FindGameFolderAndLoad(store::modStructure& state, const std::string& programFolder,
                           platform::FileServices& files, FolderStores& stores,
                           const GameDataLoader& loadSavedGames) {
    // Set first, because ReadGameFolder reads this file.
    state.SettingsFile = SettingsFilePath(programFolder);
    const RememberedFolder found = stores.ReadGameFolder(state.SettingsFile);
    // A rejected folder is not replaced by a later place's folder.
    if (found.source == FolderSource::None || !HoldsGameExecutable(found.folder, files)) {
        state.GamePathMissing = true;
        return;
    }
    stores.RememberFoundFolder(found);
    state.GamePath = AddBackslash(found.folder);
    loadSavedGames(state, files);
}

} // namespace startup
