#pragma once
// On POSIX the game's paths ("...\data\savedgames.ars") are mapped to the file
// system the way the game's platform treats them: "\" separates folders and every
// name is matched without regard to case. A name that does not exist yet keeps the
// spelling it was given, inside the folder that was found.


#include <string>

namespace platform {

std::string ResolvePosixPath(const std::string& gamePath);

} // namespace platform
