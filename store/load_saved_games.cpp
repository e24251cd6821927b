#include "store/load_saved_games.h"

#include "platform/replace_file.h"
#include "store/opponent_list.h"
#include "store/record_file.h"
#include "store/saved_game_list.h"

#include <algorithm>

namespace store {

namespace {

// The whole records at the start of `bytes`, at most MaxSavedGames; a tail shorter
// than a record is no record.
void TakeRecords(const std::string& bytes, modStructure& state) {
    const std::size_t whole = bytes.size() / layout::RecordSize;
    const auto count = static_cast<int>(std::min<std::size_t>(whole, MaxSavedGames));
    for (int n = 1; n <= count; ++n) {
        const char* record = bytes.data() + static_cast<std::size_t>(n - 1) * layout::RecordSize;
        auto& target = state.SavedGames[static_cast<std::size_t>(n)].bytes();
        std::copy_n(reinterpret_cast<const std::uint8_t*>(record), target.size(), target.begin());
    }
    state.SavedGameCount = static_cast<std::int16_t>(count);
}

} // namespace

// Emptying a backup first would make the file system give back its blocks only to
// take them again, which costs far more than the write: a backup no longer than the
// bytes is overwritten where it stands.
void WriteBackup(platform::FileServices& files, const std::string& path, const std::string& bytes) {
    platform::ReplaceFileContent(files, path, bytes);
}

void LoadSavedGames(modStructure& state, platform::FileServices& files) {
    state.SavedGamesFile = state.GamePath + "data\\savedgames.ars";
    state.OpponentFile = state.GamePath + "data\\Opponent.txt";

    // The file is read once. Its backup is taken from those bytes before anything else
    // is done; a file that is missing, or could not be read whole, gets none.
    std::string bytes;
    if (files.ReadWholeFile(state.SavedGamesFile, bytes))
        WriteBackup(files, state.GamePath + "data\\savedgames.old", bytes);

    state.SavedGameCount = 0;
    state.SavedGames.assign(SavedGamesTableSize, SavedGameRecord());
    // The file is opened for record access as the writers open it: a missing file is
    // created empty, and one that cannot be opened so shows no saved games. A read that
    // failed part-way ends the records where it failed.
    RecordFile file(files);
    if (file.Open(state.SavedGamesFile)) {
        file.Close();
        TakeRecords(bytes, state);
    }

    // Entries 1 to SavedGameCount are all rebuilt; keeping them keeps their storage.
    state.SavedGameList.resize(static_cast<std::size_t>(state.SavedGameCount) + 1);
    state.SavedGameList[0] = SavedGameListEntry();
    BuildSavedGameList(state);
    LoadOpponents(state, files);
}

} // namespace store
