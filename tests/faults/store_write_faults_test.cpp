// Faults that every platform can stage: the data folder taken away between the load
// and the write, and a disk that does not confirm a record written in place.
#include "tests/faults/write_fault_test.h"
#include "tests/support/failing_file_services.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::WriteFaultTest;

TEST_F(WriteFaultTest, DataFolderGoneBetweenLoadAndWrite) {
    for (const auto& path : testing_support::WritePaths(edited)) {
        SCOPED_TRACE(path.name);
        const std::string before = LoadGameFolder();
        std::filesystem::rename(folder.Path("data"), folder.Path("moved"));

        EXPECT_FALSE(path.run(state, platform::SystemFileServices()));
        // Nothing is made where the folder was, and the moved files are untouched.
        EXPECT_FALSE(folder.Exists("data"));
        ExpectWholeOrNothing(false, path, before, "moved");
        std::filesystem::remove_all(folder.Path("moved"));
    }
}

TEST_F(WriteFaultTest, ARecordTheDiskDoesNotConfirmIsPutBack) {
    const testing_support::WritePath apply = testing_support::WritePaths(edited).front();
    const std::string before = LoadGameFolder();
    testing_support::FailingFileServices files(platform::SystemFileServices());
    files.FailFlush();
    EXPECT_FALSE(apply.run(state, files));
    ExpectWholeOrNothing(false, apply, before);
}

} // namespace
