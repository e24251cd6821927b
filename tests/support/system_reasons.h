#pragma once
// What the system says for a failure the tests cause on purpose, in its own words, as
// the file services pass it on to the user.

#include <string>

namespace testing_support {

// A path whose folder is gone (the data folder taken away).
std::string MissingFolderReason();

// A folder opened for reading as a file.
std::string FolderAsFileReason();

} // namespace testing_support
