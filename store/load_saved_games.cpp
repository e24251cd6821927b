#include "store/load_saved_games.h"

#include "platform/replace_file.h"
#include "store/file_copy.h"
#include "store/opponent_list.h"
#include "store/record_file.h"
#include "store/saved_game_list.h"

#include <algorithm>

namespace store {
namespace {

constexpr std::uint64_t RecordSize = layout::RecordSize;

// True when the backup `old` stays as it is: it holds a saved game while the file holds
// none, or it is already the user's own byte copy of the file and no more readable.
bool BackupStays(platform::RandomAccessFile& old, platform::RandomAccessFile& source,
                 const platform::FileAccess& sourceAccess, std::uint64_t size,
                 std::string_view head) {
    std::uint64_t oldSize = 0;
    if (!old.Size(oldSize))
        return false;
    if (size < RecordSize && oldSize >= RecordSize)
        return true;
    platform::FileAccess oldAccess;
    if (oldSize != size || !old.Access(oldAccess) ||
        !platform::NoWiderThan(oldAccess, sourceAccess))
        return false;
    bool same = false;
    return BeginsWith(old, head.data(), head.size(), same) && same &&
           SameBytes(source, old, head.size(), size - head.size(), same) && same;
}

// Reads the saved games of SavedGamesFile and backs the file up.
platform::Status ReadSavedGames(modStructure& state, platform::FileServices& files) {
    // The folder is opened once: the backup, the file created here and the writes after
    // this load all land in it, and a folder that cannot be opened so gets none of them.
    (void)files.HoldFolder(state.GamePath + "data");
    RecordFile file(files);
    const platform::Status opened = file.Open(state.SavedGamesFile, platform::OpenMode::ReadOnly);
    if (opened.Kind() == platform::FailureKind::Missing) {
        // Created empty, as the writers expect it; a folder that is missing stays so.
        (void)file.Open(state.SavedGamesFile, platform::OpenMode::ReadWriteCreate);
        return {};
    }
    if (!opened)
        return opened;
    // The records' bytes are read once, for the records and for the backup.
    std::string_view head;
    int count = 0;
    const platform::Status read = file.ReadFirst(MaxSavedGames, state.SavedGames, head, count);
    state.SavedGameCount = static_cast<std::int16_t>(count);
    if (!read)
        return read;
    (void)KeepBackup(file.File(), head, files, state.GamePath + "data\\savedgames.old");
    return {};
}

} // namespace

platform::Status KeepBackup(platform::RandomAccessFile& source, std::string_view head,
                            platform::FileServices& files, const std::string& backupPath) {
    std::uint64_t size = 0;
    if (platform::Status sized = source.Size(size); !sized)
        return sized;
    platform::FileAccess access;
    if (platform::Status known = source.Access(access); !known)
        return known;
    if (auto old = files.Open(backupPath, platform::OpenMode::ReadNoLink)) {
        if (BackupStays(**old, source, access, size, head))
            return {};
        (void)(*old)->Close(); // a file that is open cannot be replaced on every platform
    }
    return platform::ReplaceFileWith(
        files, backupPath,
        [&](platform::RandomAccessFile& target) {
            platform::Status written = WriteIntoNewFile(target, 0, head.data(), head.size());
            if (written)
                written =
                    CopyIntoNewFile(source, head.size(), target, head.size(), size - head.size());
            return written;
        },
        platform::NewFileAccess::CopyOf(access));
}

void LoadSavedGames(modStructure& state, platform::FileServices& files) {
    state.SavedGamesFile = state.GamePath + "data\\savedgames.ars";
    state.OpponentFile = state.GamePath + "data\\Opponent.txt";

    state.SavedGameCount = 0;
    state.SavedGames.resize(SavedGamesTableSize);
    state.SavedGamesFileRead = ReadSavedGames(state, files);
    // Element 0 and those past the records read are empty; the others were just read.
    state.SavedGames[0] = SavedGameRecord();
    std::fill(state.SavedGames.begin() + state.SavedGameCount + 1, state.SavedGames.end(),
              SavedGameRecord());

    // Entries 1 to SavedGameCount are all rebuilt; keeping them keeps their storage.
    state.SavedGameList.resize(static_cast<std::size_t>(state.SavedGameCount) + 1);
    state.SavedGameList[0] = SavedGameListEntry();
    BuildSavedGameList(state);
    LoadOpponents(state, files);
}

} // namespace store
