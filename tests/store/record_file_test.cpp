#include "store/record_file.h"
#include "tests/support/game_folder.h"

#include <gtest/gtest.h>

namespace {

using store::RecordFile;
using store::SavedGameRecord;
using testing_support::GameFolderTest;
using testing_support::SavedGamesFileBytes;
using ReadResult = RecordFile::ReadResult;
constexpr std::size_t RecordSize = 808;

// A record whose text fields hold NUL and the bytes 0x80 to 0xFF between other bytes.
SavedGameRecord RecordWithHighAndNulText(std::uint8_t start) {
    SavedGameRecord record = testing_support::RandomRecord(start);
    // Offset and width of each text field: the player's name, the two list texts and
    // the two that nothing interprets.
    const std::pair<std::size_t, std::size_t> texts[] = {
        {4, 8}, {50, 8}, {17, 1}, {18, 12}, {82, 12}};
    std::uint8_t value = start;
    for (auto [offset, length] : texts) {
        for (std::size_t i = 0; i < length; ++i, value += 37)
            record.bytes()[offset + i] = (i % 3 == 0) ? 0 : static_cast<std::uint8_t>(value | 0x80);
    }
    return record;
}

// A saved-game file of whole records followed by a tail shorter than a record.
struct FileShape {
    int records;
    std::size_t tail;
};

class RecordFileTest : public GameFolderTest {
protected:
    // Writes a file of this shape, opens it, and gives the records it holds.
    std::vector<SavedGameRecord> OpenFileOfShape(FileShape shape, std::uint32_t seed) {
        SCOPED_TRACE(std::to_string(shape.records) + " records, tail " +
                     std::to_string(shape.tail));
        auto records = RandomRecords(shape.records, seed);
        EXPECT_TRUE(file.Close()); // an open file cannot be rewritten on every platform
        WriteSavedGames(records, std::string(shape.tail, '\xEE'));
        EXPECT_TRUE(file.Open(state.SavedGamesFile));
        return records;
    }

    RecordFile file{platform::SystemFileServices()};
};

TEST_F(RecordFileTest, RecordsReadAndWrittenBackAreByteIdentical) {
    std::vector<SavedGameRecord> records = RandomRecords(6, 40);
    for (const std::uint8_t start : {std::uint8_t{0}, std::uint8_t{101}, std::uint8_t{200}})
        records.push_back(RecordWithHighAndNulText(start));
    const std::string original = WriteSavedGames(records);

    ASSERT_TRUE(file.Open(state.SavedGamesFile));
    std::vector<SavedGameRecord> read(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(file.Read(static_cast<long>(i + 1), read[i]), ReadResult::Record);
        EXPECT_EQ(read[i], records[i]) << "record " << i + 1;
    }
    // Written back in reverse order over the same file: not one byte differs.
    for (std::size_t i = records.size(); i > 0; --i)
        ASSERT_TRUE(file.Write(static_cast<long>(i), read[i - 1]));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(SavedGamesOnDisk(), original);

    // The same records written into a new file make the same bytes.
    const std::string copyPath = state.GamePath + "data\\copy.ars";
    ASSERT_TRUE(file.Open(copyPath));
    for (std::size_t i = 0; i < read.size(); ++i)
        ASSERT_TRUE(file.Write(static_cast<long>(i + 1), read[i]));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(folder.Read("data/copy.ars"), original);
}

TEST_F(RecordFileTest, WritingRecordNChangesOnlyItsBytes) {
    const auto records = RandomRecords(4, 7);
    const SavedGameRecord replacement = testing_support::RandomRecord(99);
    for (long n = 1; n <= 4; ++n) {
        SCOPED_TRACE("record " + std::to_string(n));
        const std::string original = WriteSavedGames(records, std::string(100, 'T'));
        ASSERT_TRUE(file.Open(state.SavedGamesFile));
        ASSERT_TRUE(file.Write(n, replacement));
        ASSERT_TRUE(file.Close());

        std::string expected = original;
        expected.replace(static_cast<std::size_t>(n - 1) * RecordSize, RecordSize, SavedGamesFileBytes({replacement}));
        EXPECT_EQ(SavedGamesOnDisk(), expected);
    }
}

TEST_F(RecordFileTest, WritingThePlaceAfterTheLastRecordAppendsOverAShortTail) {
    const SavedGameRecord appended = testing_support::RandomRecord(5);
    for (FileShape shape : {FileShape{0, 0}, FileShape{0, 100}, FileShape{3, 0}, FileShape{3, 100},
                            FileShape{2, 807}}) {
        const auto records = OpenFileOfShape(shape, 20);
        ASSERT_TRUE(file.Write(shape.records + 1, appended));
        ASSERT_TRUE(file.Close());

        auto expected = records;
        expected.push_back(appended);
        EXPECT_EQ(SavedGamesOnDisk(), SavedGamesFileBytes(expected));
    }
}

TEST_F(RecordFileTest, ReadingFindsOnlyWholeRecords) {
    for (FileShape shape : {FileShape{0, 0}, FileShape{0, 807}, FileShape{3, 0}, FileShape{3, 100},
                            FileShape{1, 1}}) {
        const auto records = OpenFileOfShape(shape, 60);
        SavedGameRecord target;
        for (int n = 1; n <= shape.records; ++n) {
            ASSERT_EQ(file.Read(n, target), ReadResult::Record);
            EXPECT_EQ(target, records[static_cast<std::size_t>(n - 1)]);
        }
        // The read that finds no whole record leaves its target as it was.
        const SavedGameRecord before = testing_support::RandomRecord(1234);
        target = before;
        EXPECT_EQ(file.Read(shape.records + 1, target), ReadResult::EndOfFile);
        EXPECT_EQ(file.Read(shape.records + 1000, target), ReadResult::EndOfFile);
        EXPECT_EQ(target, before);
        EXPECT_EQ(file.Read(0, target), ReadResult::Failed);
        EXPECT_EQ(file.Read(-5, target), ReadResult::Failed);
        EXPECT_FALSE(file.Write(0, target));
        EXPECT_EQ(target, before);
    }
}

TEST_F(RecordFileTest, OpeningCreatesAMissingFileButNoMissingFolder) {
    std::filesystem::create_directories(folder.Path("data"));
    ASSERT_TRUE(file.Open(state.SavedGamesFile));
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(folder.Exists(testing_support::SavedGamesPath));
    EXPECT_EQ(SavedGamesOnDisk(), "");

    EXPECT_FALSE(file.Open(state.GamePath + "nodata\\savedgames.ars"));
    EXPECT_FALSE(folder.Exists("nodata"));
    // A folder where the file should be cannot be opened as one.
    std::filesystem::create_directories(folder.Path("data/folder.ars"));
    EXPECT_FALSE(file.Open(state.GamePath + "data\\folder.ars"));
    SavedGameRecord record;
    EXPECT_EQ(file.Read(1, record), ReadResult::Failed);
    EXPECT_FALSE(file.Write(1, record));
}

} // namespace
