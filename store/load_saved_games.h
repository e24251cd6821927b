#pragma once
// Loads everything the editor shows from the game folder in GamePath. Never throws
// and shows nothing: why the saved-game file could not be read goes into
// SavedGamesFileRead, for the window to say; the other steps that fail are skipped.

#include "platform/file_services.h"
#include "store/modStructure.h"

#include <string>
#include <string_view>

namespace store {

// Makes the file at `backupPath` a copy of the open file `source`, whose first bytes
// are `head` (read already), written as a new file of the user's own, readable by no
// one who may not read `source`, that then takes the name: whatever stood there (a
// link included) is replaced, never written through. Left as it is when it already
// is such a copy, or when it holds a whole saved game and `source` does not. On
// failure the name is left as it was.
platform::Status KeepBackup(platform::RandomAccessFile& source, std::string_view head,
                            platform::FileServices& files, const std::string& backupPath);

void LoadSavedGames(modStructure& state,
                    platform::FileServices& files = platform::SystemFileServices());

} // namespace store
