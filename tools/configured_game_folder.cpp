// Prints the game folder that the program's start would read for a program in
// PROGRAM_FOLDER (from its settings file, its own registry value or the game's App
// Paths registration, in that order), without testing the folder or writing
// anything. Exits with 1 when no place names a folder, so a script can tell whether
// one is configured.
//
//   configured_game_folder PROGRAM_FOLDER

#include "startup/folder_stores.h"
#include "startup/modStartup.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    startup::FolderStores stores;
    const startup::RememberedFolder found =
        stores.ReadGameFolder(startup::SettingsFilePath(argv[1]));
    if (found.source == startup::FolderSource::None)
        return 1;
    std::printf("%s\n", found.folder.c_str());
    return 0;
}
