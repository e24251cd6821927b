#pragma once
// The game-folder dialog. The user picks the folder with the drive and folder lists,
// or types it; OK takes it only when the game's executable lies in it (and says so
// when the folder's name has characters the system's code page cannot hold), Cancel (once
// confirmed) gives up. The outcome is left in GamePath: the folder exactly as the
// text box holds it, or "EXIT" when the user gave up, also by closing the window.
// Show it modally, and create it anew for every showing.

#include "forms/command_button.h"
#include "forms/dir_list_box.h"
#include "forms/drive_list_box.h"
#include "forms/form.h"
#include "forms/text_box.h"
#include "platform/file_services.h"
#include "store/modStructure.h"

namespace startup {

// What GamePath holds when the user gave up looking for the game folder.
constexpr char GaveUpMarker[] = "EXIT";

class frmPath : public forms::Form {
    Q_OBJECT
public:
    // Neither is owned.
    frmPath(store::modStructure& state, platform::FileServices& files);

    store::modStructure& State;
    platform::FileServices& Files;

    forms::DriveListBox* Drive1 = nullptr;
    forms::DirListBox* Dir1 = nullptr;
    forms::TextBox* txtDir = nullptr;
    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;

    void Form_Load();
    void Dir1_Change();
    void Dir1_Click();
    void Drive1_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Closing the window by its title bar gives up as a confirmed Cancel does.
    void Form_Unload();

private:
    bool answered_ = false; // closed by OK or by a confirmed Cancel
};

} // namespace startup
