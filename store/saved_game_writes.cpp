#include "store/saved_game_writes.h"

#include "platform/file_lock.h"
#include "platform/replace_file.h"
#include "store/file_copy.h"
#include "store/record_file.h"

#include <optional>

namespace store {
namespace {

WriteResult Failed(platform::Status status) {
    return {std::move(status), false};
}

WriteResult Refused(const std::string& reason) {
    return Failed(platform::Status::Failure(reason));
}

// The folder of a game path, without its last separator.
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/"));
}

WriteResult Changed() {
    return {platform::Status::Failure("Another program has changed the file since it was loaded."),
            true};
}

// The file opened for writing under the lock, for one read-modify-write. The lock
// outlives the file: the file is closed (and pushed to the disk) first.
class LockedFile {
public:
    explicit LockedFile(platform::FileServices& files) : records(files) {}
    ~LockedFile() { (void)records.Close(); }

    // The lock first, then the file: refused when it is a link, read-only or no
    // regular file. The lock needs no new file in the folder, so the writes in place
    // work where the user may change the file but not add files beside it. All that
    // follows under the lock is one write in the held folder, whose path is checked
    // as the file is opened, after any wait for the lock.
    platform::Status Open(const std::string& path) {
        auto taken = platform::LockInPlace(path);
        if (!taken)
            return taken.status();
        lock_.emplace(std::move(*taken));
        write_.emplace();
        return records.Open(path, platform::OpenMode::ReadWrite);
    }

    // True when record `number` of the file is still `loaded`.
    bool Holds(int number, const SavedGameRecord& loaded) {
        SavedGameRecord stored;
        return records.Read(number, stored) == RecordFile::ReadResult::Record && stored == loaded;
    }

    RecordFile records;

private:
    std::optional<platform::FileLock> lock_;
    std::optional<platform::HeldFolderWrite> write_;
};

} // namespace

WriteResult WriteSavedGame(const modStructure& state, int number, const SavedGameRecord& record,
                           platform::FileServices& files) {
    if (number < 1 || number > state.SavedGameCount)
        return Refused(NoSavedGameNumber(number) + ".");
    LockedFile file(files);
    if (platform::Status opened = file.Open(state.SavedGamesFile); !opened)
        return Failed(opened);
    const SavedGameRecord& loaded = state.SavedGames.at(static_cast<std::size_t>(number));
    // Another program may have removed, added or changed saved games since the load.
    if (!file.Holds(number, loaded))
        return Changed();
    // Written in place: only the record's own 808 bytes change, inside the file's
    // present length, so the write needs no new space on the disk.
    platform::Status written = file.records.Write(number, record);
    if (written)
        written = file.records.Close();
    if (!written) {
        // A write that stopped part-way leaves a saved game half old, half new: put the
        // stored bytes back, so that a failure reported leaves the file as it was.
        if (file.records.Open(state.SavedGamesFile, platform::OpenMode::ReadWrite) &&
            file.records.Write(number, loaded))
            (void)file.records.Close();
        return Failed(written);
    }
    return {};
}

WriteResult AppendSavedGame(const modStructure& state, const SavedGameRecord& record,
                            platform::FileServices& files) {
    LockedFile file(files);
    if (platform::Status opened = file.Open(state.SavedGamesFile); !opened)
        return Failed(opened);
    platform::RandomAccessFile& raw = file.records.File();
    std::uint64_t oldSize = 0;
    std::uint64_t records = 0;
    if (platform::Status counted = file.records.CountRecords(records, &oldSize); !counted)
        return Failed(counted);
    // A record past the 254th would be beyond what the loader reads.
    if (records >= static_cast<std::uint64_t>(MaxSavedGames)) {
        if (state.SavedGameCount < MaxSavedGames)
            return Changed();
        return Refused("The file already holds " + std::to_string(MaxSavedGames) + " saved games.");
    }
    // The new record goes after the last whole record, in place of any shorter tail.
    const std::uint64_t end = RecordFile::StartOf(records + 1);
    SavedGameRecord::Bytes tail{};
    const auto tailLength = static_cast<std::size_t>(oldSize - end);
    std::size_t got = 0;
    if (platform::Status read = raw.ReadAt(end, tail.data(), tailLength, got);
        !read || got != tailLength)
        return Failed(read ? platform::Status::Failure("The file changed while it was read.")
                           : read);
    // On failure the file goes back to the old one whole: its tail and its length.
    const auto restore = [&](platform::RandomAccessFile& changed) {
        if (changed.WriteAt(end, tail.data(), tailLength) && changed.Resize(oldSize))
            (void)changed.Flush();
    };
    if (platform::Status written = file.records.Write(static_cast<long>(records) + 1, record);
        !written) {
        restore(raw);
        return Failed(written);
    }
    // Closing pushes the record to the disk; a failure there puts the old file back.
    if (platform::Status closed = file.records.Close(); !closed) {
        if (file.records.Open(state.SavedGamesFile, platform::OpenMode::ReadWrite))
            restore(file.records.File());
        return Failed(closed);
    }
    return {};
}

WriteResult RemoveSavedGame(const modStructure& state, int number, platform::FileServices& files) {
    const int count = state.SavedGameCount;
    if (count < 2 || number < 1 || number > count ||
        count >= static_cast<int>(state.SavedGames.size()))
        return Refused(NoSavedGameNumber(number) + " that could be removed.");
    LockedFile file(files);
    if (platform::Status opened = file.Open(state.SavedGamesFile); !opened)
        return Failed(opened);
    std::uint64_t records = 0;
    if (platform::Status counted = file.records.CountRecords(records); !counted)
        return Failed(counted);
    // The saved game to remove must still be the one loaded under that number, and one
    // must remain.
    if (records < 2 || !file.Holds(number, state.SavedGames.at(static_cast<std::size_t>(number))))
        return Changed();
    // Built from the file as it is now, so changes others made under the lock before
    // ours are kept. The tail shorter than a record is dropped.
    platform::RandomAccessFile& old = file.records.File();
    const std::uint64_t before = RecordFile::StartOf(static_cast<std::uint64_t>(number));
    const std::uint64_t after = RecordFile::StartOf(static_cast<std::uint64_t>(number) + 1);
    const std::uint64_t end = RecordFile::StartOf(records + 1);
    bool made = false; // the new file beside the old one
    platform::Status replaced = platform::ReplaceFileWith(
        files, state.SavedGamesFile, [&](platform::RandomAccessFile& target) {
            made = true;
            platform::Status copied = CopyIntoNewFile(old, 0, target, 0, before);
            if (copied)
                copied = CopyIntoNewFile(old, after, target, before, end - after);
            // The old file cannot be replaced while it is open on every platform.
            platform::Status closed = file.records.Close();
            return copied ? closed : copied;
        });
    // The user may change the file but not add files to its folder, which a removal
    // needs.
    if (!made && replaced.Kind() == platform::FailureKind::Refused)
        return Failed(platform::Status::Failure(
            "The folder " + FolderOf(state.SavedGamesFile) +
                " is read-only, and removing a saved game writes the file anew beside the old one.",
            platform::FailureKind::Refused));
    return Failed(replaced);
}

} // namespace store
