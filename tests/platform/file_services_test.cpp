// The file services as both backends must give them: run natively against the POSIX
// one and under Wine against the Windows one.
#include "platform/file_services.h"
#include "platform/replace_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

namespace {

using platform::OpenMode;
using testing_support::TempFolder;

// Fixture giving each test a new temporary folder and the one file-services object the platform
// returns, so every test drives whichever backend this build uses.
class FileServicesTest : public ::testing::Test {
protected:
    // Turns every '/' in the whole joined path into '\', so tests spell paths the POSIX way while
    // the services get game-style paths; "data/existing.bin" reaches them as the game path
    // followed by "data\existing.bin".
    std::string GamePath(const std::string& relative) const {
        std::string path = folder.GamePath() + relative;
        for (char& c : path) {
            if (c == '/')
                c = '\\';
        }
        return path;
    }

    // Lists names straight from the real folder through std::filesystem, not through the services
    // under test, so checks see the exact spelling and every leftover file on disk.
    std::set<std::string> NamesIn(const std::string& relative) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(relative)))
            names.insert(entry.path().filename().string());
        return names;
    }

    platform::FileServices& files = platform::SystemFileServices();
    TempFolder folder;
};

// Byte i is (i*7 + i/256) & 0xFF. Because 7 is odd, each 256-byte block holds every byte value
// once, zero included, and the i/256 term shifts each block by one (i=1 gives 7, i=257 gives 8),
// so a block copied to the wrong place shows.
std::string EveryByteValue(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

// An existing file opens in all three modes without its bytes changing; a missing one opens only
// with ReadWriteCreate, and then empty; a missing parent folder or a folder at the path refuses
// every mode.
TEST_F(FileServicesTest, OpenModes) {
    folder.Write("data/existing.bin", "existing bytes");
    std::filesystem::create_directories(folder.Path("data/folder"));
    struct Case {
        std::string path;
        OpenMode mode;
        bool opens;
        // Checked only for opens that succeed, after Close, by reading the file from disk.
        std::string contentAfter; // of the file at `path`, when it opened
    };
    const Case cases[] = {
        {"data/existing.bin", OpenMode::ReadOnly, true, "existing bytes"},
        {"data/existing.bin", OpenMode::ReadWriteCreate, true, "existing bytes"},
        {"data/missing.bin", OpenMode::ReadOnly, false, ""},
        {"data/created.bin", OpenMode::ReadWriteCreate, true, ""},
        {"data/existing.bin", OpenMode::ReadWrite, true, "existing bytes"},
        {"data/missing.bin", OpenMode::ReadWrite, false, ""},
        {"nodata/file.bin", OpenMode::ReadWriteCreate, false, ""},
        {"data/folder", OpenMode::ReadOnly, false, ""},
        {"data/folder", OpenMode::ReadWrite, false, ""},
        {"data/folder", OpenMode::ReadWriteCreate, false, ""},
    };
    for (const Case& c : cases) {
        // Labels any failure with the path and the numeric mode, since one path appears in several
        // cases.
        SCOPED_TRACE(c.path + " mode " + std::to_string(static_cast<int>(c.mode)));
        auto file = files.Open(GamePath(c.path), c.mode);
        // ASSERT rather than EXPECT, because the checks that follow use the handle only when the
        // open went as expected.
        ASSERT_EQ(static_cast<bool>(file), c.opens);
        if (file) {
            EXPECT_TRUE((*file)->Close());
            EXPECT_EQ(folder.Read(c.path), c.contentAfter);
        } else {
            // A refusal says why, in the system's words.
            EXPECT_FALSE(file.status().Reason().empty());
        }
    }
    // Refused opens leave nothing behind: no file is created for ReadOnly or ReadWrite, no missing
    // parent folder is made, and the folder is still a folder.
    EXPECT_FALSE(folder.Exists("data/missing.bin"));
    EXPECT_FALSE(folder.Exists("nodata"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("data/folder")));
}

// Traced: "abcdef" at 0, then "XY" at 10 gives 12 bytes with 6..9 zero, then "--" at 2 gives
// "ab--ef\0\0\0\0XY". Reading 32 bytes at 8 yields only the 4 that remain; at the end or far past
// it, the read succeeds with 0 bytes.
TEST_F(FileServicesTest, ReadsAndWritesAtOffsets) {
    auto opened = files.Open(GamePath("file.bin"), OpenMode::ReadWriteCreate);
    ASSERT_TRUE(opened);
    platform::FileHandle& file = *opened;
    ASSERT_TRUE(file->WriteAt(0, "abcdef", 6));
    ASSERT_TRUE(file->WriteAt(10, "XY", 2)); // past the end: the gap reads as zeros
    ASSERT_TRUE(file->WriteAt(2, "--", 2));
    std::uint64_t size = 0;
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 12u);
    char buffer[32];
    std::size_t got = 0;
    ASSERT_TRUE(file->ReadAt(8, buffer, sizeof buffer, got));
    EXPECT_EQ(std::string(buffer, got), std::string("\0\0XY", 4));
    ASSERT_TRUE(file->ReadAt(12, buffer, sizeof buffer, got));
    EXPECT_EQ(got, 0u);
    ASSERT_TRUE(file->ReadAt(1000, buffer, sizeof buffer, got));
    EXPECT_EQ(got, 0u);
    // Shrinking to 4 keeps "ab--"; the second Close must succeed too, so closing twice is
    // harmless.
    ASSERT_TRUE(file->Resize(4));
    EXPECT_TRUE(file->Flush());
    EXPECT_TRUE(file->Close());
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(folder.Read("file.bin"), "ab--");
}

TEST_F(FileServicesTest, CreateNewMakesOnlyAFileThatWasNotThere) {
    folder.Write("data/existing.bin", "existing bytes");
    // A new name is created and written. Each name already taken, including the file just made and
    // a folder, is refused with a reason and nothing is overwritten; a missing parent folder is
    // refused too.
    auto created =
        files.CreateNew(GamePath("data/new.bin"),
                        platform::NewFileAccess::Replacing(GamePath("data/existing.bin")));
    ASSERT_TRUE(created);
    ASSERT_TRUE((*created)->WriteAt(0, "new", 3));
    EXPECT_TRUE((*created)->Close());
    EXPECT_EQ(folder.Read("data/new.bin"), "new");

    for (const char* taken : {"data/existing.bin", "data/new.bin", "data"}) {
        auto again = files.CreateNew(GamePath(taken), platform::NewFileAccess::Replacing(""));
        EXPECT_FALSE(again) << taken;
        EXPECT_FALSE(again.status().Reason().empty()) << taken;
    }
    EXPECT_EQ(folder.Read("data/existing.bin"), "existing bytes");
    EXPECT_FALSE(
        files.CreateNew(GamePath("nodata/new.bin"), platform::NewFileAccess::Replacing("")));
}

// A run ended while it wrote (kill -9) leaves its temporary file beside the file; the
// next replacement of that file removes it. Never one that a running copy still holds
// open, nor one changed in the last minutes (its writer may be between closing and
// renaming it), nor a file that only looks like one.
TEST_F(FileServicesTest, TemporariesLeftByAnEndedRunGoAtTheNextReplacement) {
    // Only names of the form "<target>.<16 hex digits>.tmp" count as left temporaries, the
    // target's name matched without regard to case. The look-alikes each break one part: a non-hex
    // 'g', 15 digits, another base name, a trailing ".x", no ".tmp". All are aged an hour.
    folder.Write("data/savedgames.old", "old");
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> left = {"savedgames.old.0123456789abcdef.tmp",
                                           "SAVEDGAMES.OLD.fedcba9876543210.tmp"};
    const std::vector<std::string> lookAlikes = {
        "savedgames.old.0123456789abcdeg.tmp", "savedgames.old.0123456789abcde.tmp",
        "savedgames.ars.0123456789abcdef.tmp", "savedgames.old.0123456789abcdef.tmp.x",
        "savedgames.old.0123456789abcdef"};
    for (const auto* names : {&left, &lookAlikes}) {
        for (const std::string& name : *names) {
            folder.Write("data/" + name, "left");
            std::filesystem::last_write_time(folder.Path("data/" + name), longAgo);
        }
    }
    // Same pattern but just written, so its recent time keeps it.
    const std::string fresh = "savedgames.old.00000000000000ff.tmp";
    folder.Write("data/" + fresh, "just closed");
    const std::string writing = "savedgames.old.1111111111111111.tmp";
    // Held open by this test and aged below, so only being open keeps it.
    auto held =
        files.CreateNew(GamePath("data/" + writing), platform::NewFileAccess::Exactly(0600));
    ASSERT_TRUE(held);
    ASSERT_TRUE((*held)->WriteAt(0, "half", 4));
    // A slow writer: its last write long ago. (Windows refuses to change the time of a
    // file opened without sharing; there the holding alone keeps it.)
    std::error_code aged;
    // The error_code overload, because on Windows this call fails on the held file and must not
    // throw.
    std::filesystem::last_write_time(folder.Path("data/" + writing), longAgo, aged);

    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("data/savedgames.old"), "new"));
    std::set<std::string> expected(lookAlikes.begin(), lookAlikes.end());
    // What should remain: the look-alikes, the new target, the fresh one and the held one; both
    // aged temporaries are gone.
    expected.insert({"savedgames.old", fresh, writing});
    EXPECT_EQ(NamesIn("data"), expected);
    EXPECT_EQ(folder.Read("data/savedgames.old"), "new");
    // The holder can still write and close afterwards, and its bytes land in the same file, so the
    // cleanup did not remove it from under the writer.
    ASSERT_TRUE((*held)->WriteAt(4, " done", 5));
    EXPECT_TRUE((*held)->Close());
    EXPECT_EQ(folder.Read("data/" + writing), "half done");
}

TEST_F(FileServicesTest, ReplacingAFileWritesAFreshFileAndLeavesNoTemporary) {
    // 204,803 bytes, an odd count, replace 307,200 bytes of 'o'. A shorter result proves the file
    // is fresh, not overwritten in place, where a tail of 'o' would remain.
    const std::string bytes = EveryByteValue(200 * 1024 + 3);
    folder.Write("data/target.old", std::string(300 * 1024, 'o'));
    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("data/target.old"), bytes));
    EXPECT_EQ(folder.Read("data/target.old"), bytes);
    // A target that does not exist yet is simply created.
    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("data/fresh.old"), "fresh"));
    EXPECT_EQ(folder.Read("data/fresh.old"), "fresh");

    // A fill that fails leaves the old file as it was, and its temporary goes.
    const auto failing = [](platform::RandomAccessFile& target) {
        EXPECT_TRUE(target.WriteAt(0, "partial", 7));
        return platform::Status::Failure("the fill's own reason");
    };
    const platform::Status failed =
        platform::ReplaceFileWith(files, GamePath("data/target.old"), failing);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Reason(), "the fill's own reason");
    EXPECT_EQ(folder.Read("data/target.old"), bytes);
    // A folder in the target's place is not replaced.
    std::filesystem::create_directories(folder.Path("data/folder.old"));
    EXPECT_FALSE(platform::ReplaceFileContent(files, GamePath("data/folder.old"), bytes));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("data/folder.old")));
    // No temporary survives the replacements, the failed fill or the refused folder.
    EXPECT_EQ(NamesIn("data"), (std::set<std::string>{"target.old", "fresh.old", "folder.old"}));
}

TEST_F(FileServicesTest, RemoveAndRenameOver) {
    folder.Write("data/old.ars", "old");
    folder.Write("data/new.tmp", "new");
    // The source name disappears and the target takes its bytes. A missing source fails without
    // touching the target.
    ASSERT_TRUE(files.RenameOver(GamePath("data/new.tmp"), GamePath("data/old.ars")));
    EXPECT_EQ(NamesIn("data"), std::set<std::string>{"old.ars"});
    EXPECT_EQ(folder.Read("data/old.ars"), "new");
    EXPECT_FALSE(files.RenameOver(GamePath("data/missing.tmp"), GamePath("data/old.ars")));
    EXPECT_EQ(folder.Read("data/old.ars"), "new");

    // Removing fails on a name already gone and on a folder, which stays.
    ASSERT_TRUE(files.RemoveFile(GamePath("data/old.ars")));
    EXPECT_FALSE(folder.Exists("data/old.ars"));
    EXPECT_FALSE(files.RemoveFile(GamePath("data/old.ars")));
    EXPECT_FALSE(files.RemoveFile(GamePath("data")));
    EXPECT_TRUE(folder.Exists("data"));
}

TEST_F(FileServicesTest, ReadWholeFile) {
    const std::string bytes = EveryByteValue(70 * 1024);
    folder.Write("whole.bin", bytes);
    // Preset so the checks show the content is replaced, not appended to, and is emptied when the
    // read fails.
    std::string content = "stale";
    ASSERT_TRUE(files.ReadWholeFile(GamePath("whole.bin"), content));
    EXPECT_EQ(content, bytes);
    EXPECT_FALSE(files.ReadWholeFile(GamePath("missing.bin"), content));
    EXPECT_EQ(content, "");
}

// A whole file is read up to 1 MiB (1,048,576 bytes); a longer one is told apart from
// one that cannot be read, with its first bytes read.
TEST_F(FileServicesTest, AWholeFileIsReadUpTo1MiB) {
    const std::string bound = EveryByteValue(1048576);
    folder.Write("bound.bin", bound);
    std::string content;
    const platform::Status whole = files.ReadWholeFile(GamePath("bound.bin"), content);
    EXPECT_TRUE(whole) << whole.Reason();
    EXPECT_EQ(content, bound);

    // One byte over the bound fails with kind TooLarge, yet content holds the first 1,048,576
    // bytes.
    folder.Write("past.bin", bound + "x");
    const platform::Status past = files.ReadWholeFile(GamePath("past.bin"), content);
    EXPECT_FALSE(past);
    EXPECT_EQ(past.Kind(), platform::FailureKind::TooLarge);
    EXPECT_FALSE(past.Reason().empty());
    EXPECT_EQ(content, bound);

    // A missing file reports kind Missing, and a default Status has kind None.
    const platform::Status missing = files.ReadWholeFile(GamePath("missing.bin"), content);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Kind(), platform::FailureKind::Missing);
    EXPECT_EQ(platform::Status().Kind(), platform::FailureKind::None);
}

TEST_F(FileServicesTest, PlainFiles) {
    folder.Write("Game/carma2.exe", "game");
    // Names match in any case, but not by prefix ("carma2.ex"). A folder, or the right name in
    // another folder, is not a plain file.
    const std::pair<std::string, bool> plain[] = {
        {"Game/carma2.exe", true},   {"GAME/CARMA2.EXE", true},   {"game/Carma2.Exe", true},
        {"Game/carma2.ex", false},   {"Game/missing.exe", false}, {"Game", false},
        {"Other/carma2.exe", false},
    };
    for (const auto& [path, expected] : plain)
        EXPECT_EQ(files.IsPlainFile(GamePath(path)), expected) << path;
}

// The game's own file names are matched without regard to case; a file that has to
// be created gets the name as written, inside the folder that was found.
TEST_F(FileServicesTest, NamesAreMatchedWithoutRegardToCase) {
    folder.Write("DATA/SAVEDGAMES.ARS", "records");
    std::string content;
    ASSERT_TRUE(files.ReadWholeFile(GamePath("data/savedgames.ars"), content));
    EXPECT_EQ(content, "records");

    // The missing "savedgames.old" is created with that spelling inside the existing "DATA", as is
    // "New.tmp" with its own case.
    ASSERT_TRUE(platform::ReplaceFileContent(files, GamePath("data/savedgames.old"), content));
    auto created =
        files.CreateNew(GamePath("Data/New.tmp"), platform::NewFileAccess::Replacing(""));
    ASSERT_TRUE(created);
    ASSERT_TRUE((*created)->Close());
    EXPECT_EQ(NamesIn("DATA"),
              (std::set<std::string>{"SAVEDGAMES.ARS", "savedgames.old", "New.tmp"}));
    // Both names are found without regard to case. The target keeps its existing spelling
    // SAVEDGAMES.ARS, the count drops to two, and it now holds New.tmp's empty content.
    ASSERT_TRUE(files.RenameOver(GamePath("data/new.tmp"), GamePath("data/savedgames.ars")));
    EXPECT_EQ(NamesIn("DATA").size(), 2u);
    EXPECT_EQ(folder.Read("DATA/SAVEDGAMES.ARS"), "");
}

} // namespace
