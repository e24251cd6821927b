// Which handler each event of the window's controls reaches. Every event not
// listed here does nothing. Hooking up a handler is one line:
//   connect(control, &forms::Kind::Event, this, &frmMain::Handler);
// and for an element of a set the set's Events() with the index in front.

#include "editor/frmMain.h"

namespace editor {

void frmMain::WireEvents() {
    using forms::CommandButton;
    using forms::ControlArrayEvents;

    connect(SavedGame.Events(), &ControlArrayEvents::Click, this, &frmMain::SavedGame_Click);
    connect(UpButton, &CommandButton::Click, this, &frmMain::UpButton_Click);
    connect(DownButton, &CommandButton::Click, this, &frmMain::DownButton_Click);

    connect(txtUserName, &forms::TextBox::Change, this, &frmMain::txtUserName_Change);
    connect(txtMoney, &forms::TextBox::Change, this, &frmMain::txtMoney_Change);
    connect(cmdApply, &CommandButton::Click, this, &frmMain::cmdApply_Click);
    connect(cmdDefault, &CommandButton::Click, this, &frmMain::cmdDefault_Click);
    connect(cmdDone, &CommandButton::Click, this, &frmMain::cmdDone_Click);

    connect(btnUpSkill, &CommandButton::Click, this, &frmMain::btnUpSkill_Click);
    connect(btnDownSkill, &CommandButton::Click, this, &frmMain::btnDownSkill_Click);
    connect(btnUpMission, &CommandButton::Click, this, &frmMain::btnUpMission_Click);
    connect(btnDownMission, &CommandButton::Click, this, &frmMain::btnDownMission_Click);

    connect(ArmorBox.Events(), &ControlArrayEvents::MouseDown, this, &frmMain::ArmorBox_MouseDown);
    connect(PowerBox.Events(), &ControlArrayEvents::MouseDown, this, &frmMain::PowerBox_MouseDown);
    connect(OffenceBox.Events(), &ControlArrayEvents::MouseDown, this,
            &frmMain::OffenceBox_MouseDown);
    connect(chkOpponentsCar.Events(), &ControlArrayEvents::MouseDown, this,
            &frmMain::chkOpponentsCar_MouseDown);
    for (int i = chkOpponentsCar.LBound(); i <= chkOpponentsCar.UBound(); ++i)
        chkOpponentsCar(i)->SetTickGuard([this] { return MayTickAnotherCar(); });

    connect(btnDownSkill, &CommandButton::MouseMove, this, &frmMain::btnDownSkill_MouseMove);
    connect(btnDownMission, &CommandButton::MouseMove, this, &frmMain::btnDownMission_MouseMove);
    connect(btnUpSkill, &CommandButton::MouseMove, this, &frmMain::btnUpSkill_MouseMove);
    connect(btnUpMission, &CommandButton::MouseMove, this, &frmMain::btnUpMission_MouseMove);
    connect(DownButton, &CommandButton::MouseMove, this, &frmMain::DownButton_MouseMove);
    connect(UpButton, &CommandButton::MouseMove, this, &frmMain::UpButton_MouseMove);
    connect(cmdApply, &CommandButton::MouseMove, this, &frmMain::cmdApply_MouseMove);
    connect(cmdDefault, &CommandButton::MouseMove, this, &frmMain::cmdDefault_MouseMove);
    connect(cmdDone, &CommandButton::MouseMove, this, &frmMain::cmdDone_MouseMove);

    connect(this, &forms::Form::Load, this, &frmMain::Form_Load);
    connect(mnuNewSave, &forms::MenuItem::Click, this, &frmMain::mnuNewSave_Click);
    connect(mnuRemove, &forms::MenuItem::Click, this, &frmMain::mnuRemove_Click);
}

} // namespace editor
