#pragma once
// The program's start, as the executable runs it and as tests run it.

#include "editor/frmMain.h"
#include "platform/file_services.h"
#include "startup/folder_stores.h"
#include "store/modStructure.h"

#include <memory>
#include <string>

namespace app {

// Finds the game folder through `stores` (the settings file in `programFolder`
// first) and loads the game data from it, then creates the main window and shows it
// without waiting; the window's Load runs within. The window stays alive as long as
// the caller keeps it: it is never shown when its Load closed it, and the program
// then has no window. A failure nobody foresaw is reported in the start's failure
// form and gives no window.
std::unique_ptr<editor::frmMain> Main(store::modStructure& state, const std::string& programFolder,
                                      platform::FileServices& files, startup::FolderStores& stores);

} // namespace app
