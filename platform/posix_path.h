#pragma once
// On POSIX the game's paths ("...\data\savedgames.ars") are mapped to the file
// system the way the game's platform treats them: "\" separates folders and every
// name is matched without regard to case. A name that does not exist yet keeps the
// spelling it was given, inside the folder that was found.

#include "platform/status.h"

#include <memory>
#include <string>

namespace platform {

std::string ResolvePosixPath(const std::string& gamePath);

// The entry of the open folder `folder` whose name matches `name` without regard to
// case, as ResolvePosixPath finds it; `name` itself when none does.
std::string FindEntryIn(int folder, const std::string& name);

// Where a game path is reached: an entry of an open folder, or a path.
struct Place {
    int folder = -100;                // a folder descriptor, or AT_FDCWD for a path
    std::string name;                 // the entry's name in it, or the whole path
    std::shared_ptr<const void> keep; // keeps the folder open while the place is used
};

// The place of `gamePath`: inside the held folder (FileServices::HoldFolder) when the
// path lies directly in it, else the resolved path. A write (`forWriting`) in a held
// folder is refused when the folder could not be opened, or when its path no longer
// names it; within a HeldFolderWrite that path is checked once. Without `resolveName`
// the name in the held folder stays as it was spelled (for a name of our own, or one
// tried as spelled first; see RespellInFolder).
Expected<Place> Locate(const std::string& gamePath, bool forWriting, bool resolveName = true);

// For a name tried as spelled and missing there: true when `place` lies in the held
// folder and the folder holds the name spelled otherwise (see FindEntryIn), which
// `place` then names. Leaves errno as it was.
bool RespellInFolder(Place& place);

// True the first time it is asked for `name` while the folder of `place` stays held
// (holding the same folder again keeps what was asked); always true for a place
// outside the held folder. For work done once per folder and name, such as the look
// for temporary files a run that ended left behind.
bool FirstTimeInFolder(const Place& place, const std::string& name);

// Holds the folder `gameFolder` for Locate, in place of the one held before (see
// FileServices::HoldFolder).
Status HoldPosixFolder(const std::string& gameFolder);

} // namespace platform
