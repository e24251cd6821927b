#include "startup/modStartup.h"

#include "platform/program_identity.h"
#include "startup/Misc.h"

namespace startup {

std::string SettingsFilePath(const std::string& programFolder) {
    return programFolder + "\\" + platform::ProgramTitle() + ".ini";
}

bool HoldsGameExecutable(const std::string& folder, platform::FileServices& files) {
    try {
        return files.IsPlainFile(folder + GameExecutable);
    } catch (...) {
        return false;
    }
}

void FindGameFolderAndLoad(store::modStructure& state, const std::string& programFolder,
                           platform::FileServices& files, FolderStores& stores,
                           const GameDataLoader& loadSavedGames) {
    state.SettingsFile = SettingsFilePath(programFolder);

    std::string candidate = stores.GetIniString(SettingsSection, SettingsKey, state.SettingsFile);
    bool taken = false;
    if (!candidate.empty()) {
        taken = HoldsGameExecutable(candidate, files);
    } else if (stores.GetRegistryString(platform::HKeyLocalMachine, OwnRegistryKey,
                                        OwnRegistryValue, candidate)) {
        taken = HoldsGameExecutable(candidate, files);
    } else if (stores.GetRegistryString(platform::HKeyLocalMachine, AppPathsKey, AppPathsValue,
                                        candidate)) {
        taken = HoldsGameExecutable(candidate, files);
        // Remembered as found, so that the next start finds it in the own value; a
        // failed write changes nothing now.
        if (taken)
            stores.SaveRegistryString(platform::HKeyLocalMachine, OwnRegistryKey, OwnRegistryValue,
                                      candidate);
    }

    if (!taken) {
        state.GamePathMissing = true;
        return;
    }
    state.GamePath = AddBackslash(candidate);
    loadSavedGames(state, files);
}

} // namespace startup
