#pragma once
// The one message for a change of the saved-game file that did not happen.

#include "store/saved_game_writes.h"

#include <string>

namespace editor {

// Tells the user, under the title of the writes, that `failed` (e.g. "The changes could
// not be written to") `file`, in the system's words, followed by `then`: what became of
// the file, the window and the edits.
void TellNotWritten(const std::string& failed, const std::string& file,
                    const store::WriteResult& written, const std::string& then);

} // namespace editor
