// The window's construction, change tracking and the focus that follows the pointer.

#include "editor/frmMain.h"

namespace editor {

frmMain::frmMain(store::modStructure& state, platform::FileServices& files,
                 startup::FolderStores& stores)
    : State(state), Files(files), Stores(stores) {
    CreateControls();
    SetTabOrder();
    WireEvents();
}

void frmMain::MarkChanged() {
    if (!RecordLoaded)
        return;
    RecordChanged = true;
    cmdApply->SetEnabled(true);
}

// Each of the nine buttons takes the keyboard focus when the pointer moves over it;
// the buttons, shift keys and position do not matter.
void frmMain::btnDownSkill_MouseMove(int, int, float, float) {
    btnDownSkill->SetFocus();
}
void frmMain::btnDownMission_MouseMove(int, int, float, float) {
    btnDownMission->SetFocus();
}
void frmMain::btnUpSkill_MouseMove(int, int, float, float) {
    btnUpSkill->SetFocus();
}
void frmMain::btnUpMission_MouseMove(int, int, float, float) {
    btnUpMission->SetFocus();
}
void frmMain::DownButton_MouseMove(int, int, float, float) {
    DownButton->SetFocus();
}
void frmMain::UpButton_MouseMove(int, int, float, float) {
    UpButton->SetFocus();
}
void frmMain::cmdApply_MouseMove(int, int, float, float) {
    cmdApply->SetFocus();
}
void frmMain::cmdDefault_MouseMove(int, int, float, float) {
    cmdDefault->SetFocus();
}
void frmMain::cmdDone_MouseMove(int, int, float, float) {
    cmdDone->SetFocus();
}

} // namespace editor
