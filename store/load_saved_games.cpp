#include "store/load_saved_games.h"

#include "store/opponent_list.h"
#include "store/record_file.h"
#include "store/saved_game_list.h"

namespace store {

void LoadSavedGames(modStructure& state, platform::FileServices& files) {
    state.SavedGamesFile = state.GamePath + "data\\savedgames.ars";
    // The backup is taken before anything is read; when it cannot be made (no file
    // yet, a backup that may not be replaced) loading goes on without it.
    files.CopyWholeFile(state.SavedGamesFile, state.GamePath + "data\\savedgames.old");
    state.OpponentFile = state.GamePath + "data\\Opponent.txt";

    state.SavedGameCount = 0;
    state.SavedGames.assign(SavedGamesTableSize, SavedGameRecord());
    RecordFile file(files);
    if (file.Open(state.SavedGamesFile)) {
        while (state.SavedGameCount < MaxSavedGames) {
            const int n = state.SavedGameCount + 1;
            if (file.Read(n, state.SavedGames[n]) != RecordFile::ReadResult::Record)
                break;
            state.SavedGameCount = static_cast<std::int16_t>(n);
        }
        file.Close();
    }

    state.SavedGameList.assign(static_cast<std::size_t>(state.SavedGameCount) + 1,
                               SavedGameListEntry());
    BuildSavedGameList(state);
    LoadOpponents(state, files);
}

} // namespace store
