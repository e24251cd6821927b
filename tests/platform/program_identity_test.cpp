/*
 * Checks that the program's folder comes back non-empty, with backslashes only and no trailing
 * one, and that appending a backslash and the test program's own file name names an existing plain
 * file.
 */
#include "platform/file_services.h"
#include "platform/program_identity.h"

#include <gtest/gtest.h>

namespace {

#ifdef _WIN32
const char* const ThisProgram = "platform_identity_test.exe";
#else
const char* const ThisProgram = "platform_identity_test";
#endif

TEST(ProgramIdentity, FolderIsWhereTheRunningProgramLies) {
    const std::string folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    EXPECT_EQ(folder.find('/'), std::string::npos);
    EXPECT_TRUE(platform::SystemFileServices().IsPlainFile(folder + "\\" + ThisProgram));
}

} // namespace
