#pragma once
// The three ways the editor changes data\savedgames.ars. Each holds the exclusive
// lock on data\savedgames.ars.lock for its whole read-modify-write, so two copies of
// the program never mix their changes, and each works from the file as it is under
// the lock. A record is written in place; creating appends one record in place;
// removing writes the new file whole beside the old one, pushes it to the disk and
// renames it over the old file. The file is never written through a link.
//
// Each reports the system's reason when the work did not reach the disk whole, and
// leaves the file then as it was. None shows a message.

#include "platform/file_services.h"
#include "store/modStructure.h"

#include <string>

namespace store {

// The result of a write: success, or the reason it failed; `fileChanged` when the
// file was refused because another program changed it since it was loaded (the
// editor then loads it again).
struct WriteResult {
    platform::Status status;
    bool fileChanged = false;

    explicit operator bool() const { return status.Ok(); }
};

// Writes `record` as record `number` (1 to SavedGameCount) of SavedGamesFile in
// place: the file keeps its length and every other byte. Refused when the file no
// longer holds the saved game loaded as that number (SavedGames(number)).
WriteResult WriteSavedGame(const modStructure& state, int number, const SavedGameRecord& record,
                           platform::FileServices& files = platform::SystemFileServices());

// Appends `record` after the file's last whole record, over any tail shorter than a
// record, in place; on failure the file is cut back to what it was. Refused once the
// file holds 254 saved games.
WriteResult AppendSavedGame(const modStructure& state, const SavedGameRecord& record,
                            platform::FileServices& files = platform::SystemFileServices());

// Rewrites the file without record `number`: the new file is written whole beside the
// old one and then takes its place, with the old file's permissions, so a failure
// leaves the old file as it was. Records after the 254th, which the loader does not
// hold, are carried over; a tail shorter than a record is dropped. Refused when it
// would leave no saved game, or when the file no longer holds the saved game loaded as
// that number.
WriteResult RemoveSavedGame(const modStructure& state, int number,
                            platform::FileServices& files = platform::SystemFileServices());

} // namespace store
