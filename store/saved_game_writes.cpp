#include "store/saved_game_writes.h"

#include "store/file_replacement.h"
#include "store/record_file.h"

#include <memory>

namespace store {
namespace {

constexpr std::uint64_t RecordSize = layout::RecordSize;

bool WriteRecordAt(platform::RandomAccessFile& file, long n, const SavedGameRecord& record) {
    std::uint64_t offset = 0;
    return RecordOffset(n, offset) &&
           file.WriteAt(offset, record.bytes().data(), record.bytes().size());
}

bool ReadRecordAt(platform::RandomAccessFile& file, long n, SavedGameRecord& record) {
    std::uint64_t offset = 0;
    std::size_t got = 0;
    return RecordOffset(n, offset) &&
           file.ReadAt(offset, record.bytes().data(), record.bytes().size(), got) &&
           got == record.bytes().size();
}

} // namespace

bool WriteSavedGame(const modStructure& state, int number, const SavedGameRecord& record,
                    platform::FileServices& files) {
    if (number < 1 || number > state.SavedGameCount)
        return false;
    // Written in place: only the record's own 808 bytes change, inside the file's
    // present length, so the write needs no new space on the disk.
    auto opened = files.Open(state.SavedGamesFile, platform::OpenMode::ReadWrite);
    if (!opened)
        return false;
    platform::FileHandle file = std::move(*opened);
    std::uint64_t size = 0;
    SavedGameRecord stored;
    // A file cut short since it was loaded no longer holds the record.
    const bool present = file->Size(size) &&
                         size / RecordSize >= static_cast<std::uint64_t>(number) &&
                         ReadRecordAt(*file, number, stored);
    const bool written = present && WriteRecordAt(*file, number, record) && file->Flush();
    // A write that stopped part-way leaves a saved game half old, half new: put the
    // stored bytes back, so that a failure reported leaves the file as it was.
    if (present && !written && WriteRecordAt(*file, number, stored))
        file->Flush();
    const bool closed = file->Close().Ok();
    return written && closed;
}

bool AppendSavedGame(const modStructure& state, const SavedGameRecord& record,
                     platform::FileServices& files) {
    // A record past the 254th would be beyond what the loader reads.
    if (state.SavedGameCount >= MaxSavedGames)
        return false;
    return ReplaceFile(files, state.SavedGamesFile,
                       [&](platform::RandomAccessFile& old, std::uint64_t oldSize,
                           platform::RandomAccessFile& target) {
                           // The new record goes after the last whole record, in place
                           // of any shorter tail.
                           const std::uint64_t records = oldSize / RecordSize;
                           if (records >= static_cast<std::uint64_t>(MaxSavedGames))
                               return false;
                           return CopyBytes(old, 0, target, 0, records * RecordSize) &&
                                  WriteRecordAt(target, static_cast<long>(records) + 1, record);
                       });
}

bool RemoveSavedGame(const modStructure& state, int number, platform::FileServices& files) {
    const int count = state.SavedGameCount;
    if (count < 2 || number < 1 || number > count ||
        count >= static_cast<int>(state.SavedGames.size()))
        return false;
    return ReplaceFile(files, state.SavedGamesFile,
                       [&](platform::RandomAccessFile& old, std::uint64_t oldSize,
                           platform::RandomAccessFile& target) {
                           long written = 0;
                           for (int i = 1; i <= count; ++i) {
                               if (i != number &&
                                   !WriteRecordAt(target, ++written, state.SavedGames[i]))
                                   return false;
                           }
                           // Records the loader did not take (past the 254th) move down
                           // unchanged; a tail shorter than a record is dropped.
                           const std::uint64_t records = oldSize / RecordSize;
                           if (records <= static_cast<std::uint64_t>(count))
                               return true;
                           return CopyBytes(old, count * RecordSize, target, written * RecordSize,
                                            (records - count) * RecordSize);
                       });
}

} // namespace store
