// Which handler each event of the window's controls reaches. Every event not
// listed here does nothing. Hooking up a handler is one line:
//   Connect(control, &forms::Kind::Event, this, &frmMain::Handler);
// and for an element of a set the set's Events() with the index in front. A failure
// that escapes a handler is reported and the window goes on (forms::Connect).

#include "editor/frmMain.h"
#include "forms/event_guard.h"

namespace editor {

// Each car box from LBound to UBound asks MayTickAnotherCar before it ticks; a failure in the
// check leaves allowed false, so the tick is refused.
void frmMain::WireEvents() {
    using forms::CommandButton;
    using forms::Connect;
    using forms::ControlArrayEvents;

    // A click on line i calls SavedGame_Click(i); a hidden line or one outside 1 to ListLineCount
    // does nothing.
    Connect(SavedGame.Events(), &ControlArrayEvents::Click, this, &frmMain::SavedGame_Click);
    // Each arrow scrolls the list by one record and moves the selection with it; if the selection
    // cannot apply the pending edits, the list and both buttons are put back.
    Connect(UpButton, &CommandButton::Click, this, &frmMain::UpButton_Click);
    Connect(DownButton, &CommandButton::Click, this, &frmMain::DownButton_Click);

    // Change also fires when LoadCurrentGame fills the box, writing the name back into CurrentGame
    // in its stored form.
    Connect(txtUserName, &forms::TextBox::Change, this, &frmMain::txtUserName_Change);
    // Change keeps only text that converts; LostFocus shows the held value again when the box is
    // left with text that does not, such as a lone sign.
    Connect(txtMoney, &forms::TextBox::Change, this, &frmMain::txtMoney_Change);
    Connect(txtMoney, &forms::TextBox::LostFocus, this, &frmMain::txtMoney_LostFocus);
    // Done closes only when AskApplyChanges returns true; Default reloads the saved game and drops
    // the edits.
    Connect(cmdApply, &CommandButton::Click, this, &frmMain::cmdApply_Click);
    Connect(cmdDefault, &CommandButton::Click, this, &frmMain::cmdDefault_Click);
    Connect(cmdDone, &CommandButton::Click, this, &frmMain::cmdDone_Click);

    // A press at the end of the skill or mission range changes nothing and marks no edit.
    Connect(btnUpSkill, &CommandButton::Click, this, &frmMain::btnUpSkill_Click);
    Connect(btnDownSkill, &CommandButton::Click, this, &frmMain::btnDownSkill_Click);
    Connect(btnUpMission, &CommandButton::Click, this, &frmMain::btnUpMission_Click);
    Connect(btnDownMission, &CommandButton::Click, this, &frmMain::btnDownMission_Click);

    Connect(ArmorBox.Events(), &ControlArrayEvents::MouseDown, this, &frmMain::ArmorBox_MouseDown);
    Connect(PowerBox.Events(), &ControlArrayEvents::MouseDown, this, &frmMain::PowerBox_MouseDown);
    Connect(OffenceBox.Events(), &ControlArrayEvents::MouseDown, this,
            &frmMain::OffenceBox_MouseDown);
    Connect(chkOpponentsCar.Events(), &ControlArrayEvents::MouseDown, this,
            &frmMain::chkOpponentsCar_MouseDown);
    for (int i = chkOpponentsCar.LBound(); i <= chkOpponentsCar.UBound(); ++i)
        chkOpponentsCar(i)->SetTickGuard([this] {
            bool allowed = false;
            forms::RunGuarded([&] { allowed = MayTickAnotherCar(); });
            return allowed;
        });

    Connect(btnDownSkill, &CommandButton::MouseMove, this, &frmMain::btnDownSkill_MouseMove);
    Connect(btnDownMission, &CommandButton::MouseMove, this, &frmMain::btnDownMission_MouseMove);
    Connect(btnUpSkill, &CommandButton::MouseMove, this, &frmMain::btnUpSkill_MouseMove);
    Connect(btnUpMission, &CommandButton::MouseMove, this, &frmMain::btnUpMission_MouseMove);
    Connect(DownButton, &CommandButton::MouseMove, this, &frmMain::DownButton_MouseMove);
    Connect(UpButton, &CommandButton::MouseMove, this, &frmMain::UpButton_MouseMove);
    Connect(cmdApply, &CommandButton::MouseMove, this, &frmMain::cmdApply_MouseMove);
    Connect(cmdDefault, &CommandButton::MouseMove, this, &frmMain::cmdDefault_MouseMove);
    Connect(cmdDone, &CommandButton::MouseMove, this, &frmMain::cmdDone_MouseMove);

    // Form_Load may close the window before it is ever shown.
    Connect(this, &forms::Form::Load, this, &frmMain::Form_Load);
    Connect(mnuNewSave, &forms::MenuItem::Click, this, &frmMain::mnuNewSave_Click);
    Connect(mnuRemove, &forms::MenuItem::Click, this, &frmMain::mnuRemove_Click);
}

} // namespace editor
