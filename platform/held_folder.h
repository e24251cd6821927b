#pragma once
// What the backends share about the folder the file services hold open
// (FileServices::HoldFolder): which game paths lie directly inside it.

#include <string>

namespace platform {

// The name of the entry `path` names directly inside `folder` ("\" and "/" both
// separate, folder names match without regard to case); empty when it names none.
std::string NameInFolder(const std::string& path, const std::string& folder);

} // namespace platform
