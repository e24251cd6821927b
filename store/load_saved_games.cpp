#include "store/load_saved_games.h"

#include "platform/replace_file.h"
#include "store/file_copy.h"
#include "store/opponent_list.h"
#include "store/record_file.h"
#include "store/saved_game_list.h"

namespace store {

platform::Status WriteBackup(platform::RandomAccessFile& source, platform::FileServices& files,
                             const std::string& backupPath) {
    std::uint64_t size = 0;
    if (platform::Status sized = source.Size(size); !sized)
        return sized;
    return platform::ReplaceFileWith(files, backupPath, [&](platform::RandomAccessFile& target) {
        return CopyIntoNewFile(source, 0, target, 0, size);
    });
}

void LoadSavedGames(modStructure& state, platform::FileServices& files) {
    state.SavedGamesFile = state.GamePath + "data\\savedgames.ars";
    state.OpponentFile = state.GamePath + "data\\Opponent.txt";

    state.SavedGameCount = 0;
    state.SavedGames.assign(SavedGamesTableSize, SavedGameRecord());
    // The file is read as it is, also when it cannot be written (read-only, or a
    // link); one that cannot be opened (or is no regular file) shows no saved games and
    // gets no backup. A missing file is created empty, as the writers expect it.
    RecordFile file(files);
    if (file.Open(state.SavedGamesFile, platform::OpenMode::ReadOnly)) {
        // The backup comes first, before anything else is done; it is made in chunks,
        // so a file of any size costs little memory.
        (void)WriteBackup(file.File(), files, state.GamePath + "data\\savedgames.old");
        state.SavedGameCount =
            static_cast<std::int16_t>(file.ReadFirst(MaxSavedGames, state.SavedGames));
    } else {
        (void)file.Open(state.SavedGamesFile, platform::OpenMode::ReadWriteCreate);
    }
    (void)file.Close();

    // Entries 1 to SavedGameCount are all rebuilt; keeping them keeps their storage.
    state.SavedGameList.resize(static_cast<std::size_t>(state.SavedGameCount) + 1);
    state.SavedGameList[0] = SavedGameListEntry();
    BuildSavedGameList(state);
    LoadOpponents(state, files);
}

} // namespace store
