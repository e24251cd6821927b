#include "app/program.h"

#include "startup/modStartup.h"

namespace app {

std::unique_ptr<editor::frmMain> Main(store::modStructure& state, const std::string& programFolder,
                                      platform::FileServices& files) {
    startup::FindGameFolderAndLoad(state, programFolder, files);
    auto window = std::make_unique<editor::frmMain>(state, files);
    window->Show();
    return window;
}

} // namespace app
