#include "app/program.h"

#include "editor/form_error.h"
#include "startup/modStartup.h"

namespace app {

std::unique_ptr<editor::frmMain> Main(store::modStructure& state, const std::string& programFolder,
                                      platform::FileServices& files,
                                      startup::FolderStores& stores) {
    // The window's start reports its own failures; this reports one before or around
    // it, so that the program never ends on a failure without a word.
    using editor::FailureNumber;
    using editor::FormError;
    try {
        startup::FindGameFolderAndLoad(state, programFolder, files, stores);
        auto window = std::make_unique<editor::frmMain>(state, files);
        window->Show();
        return window;
    } catch (const std::exception& failure) {
        editor::frmMain::ReportFailure(FormError(FailureNumber::Unexpected, failure.what()));
    } catch (...) {
        editor::frmMain::ReportFailure(FormError(FailureNumber::Unexpected, "Unknown failure"));
    }
    return nullptr;
}

} // namespace app
