#include "app/program.h"

#include "forms/event_guard.h"
#include "startup/modStartup.h"

namespace app {

std::unique_ptr<editor::frmMain> Main(store::modStructure& state, const std::string& programFolder,
                                      platform::FileServices& files,
                                      startup::FolderStores& stores) {
    // The window's start reports its own failures; the same guard as the windows'
    // events reports one before or around it, so the program never ends on a
    // failure without a word.
    std::unique_ptr<editor::frmMain> window;
    const bool started = forms::RunGuarded([&] {
        startup::FindGameFolderAndLoad(state, programFolder, files, stores);
        window = std::make_unique<editor::frmMain>(state, files, stores);
        window->Show();
    });
    if (!started)
        window.reset();
    return window;
}

} // namespace app
