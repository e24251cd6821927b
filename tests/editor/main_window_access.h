/*
 * Gives tests direct reach into frmMain's private controls, state flags and procedures through a
 * thin wrapper around a reference to one window. Each accessor hands back the member as it stands,
 * so the control pointers stay owned by the window. The flag accessors return references, which
 * let a test set the flags as well as read them. Procedures are forwarded unchanged, so calling
 * one runs the window's own code with all its effects on the shared state. A wrapper must not
 * outlive the window it was made from.
 */
#pragma once
// The one way into the main window's private controls, state and procedures, for
// the tests (and the benchmarks) that drive them directly. It lends out only what they
// use; the program itself never includes it.

#include "editor/frmMain.h"

#include <cstdint>

namespace editor {

// Holds nothing but the reference, so it is cheap to make, and the fixtures build a fresh one on
// each call of Form().
class frmMainAccess {
public:
    // Because only a reference is kept, every accessor sees the window's current state, not a copy
    // taken at construction.
    explicit frmMainAccess(frmMain& form) : form_(form) {}

    // Controls.
    forms::CommandButton* btnDownSkill() const { return form_.btnDownSkill; }
    forms::CommandButton* btnDownMission() const { return form_.btnDownMission; }
    forms::CommandButton* btnUpSkill() const { return form_.btnUpSkill; }
    forms::CommandButton* btnUpMission() const { return form_.btnUpMission; }
    forms::CommandButton* DownButton() const { return form_.DownButton; }
    forms::CommandButton* UpButton() const { return form_.UpButton; }
    forms::Frame* frmOffence() const { return form_.frmOffence; }
    // Each box row has two overloads: the whole control array, which helpers walk over boxes 1 to
    // 30, and a single box by index.
    const forms::ControlArray<forms::PictureBox>& OffenceBox() const { return form_.OffenceBox; }
    forms::PictureBox* OffenceBox(int index) const { return form_.OffenceBox(index); }
    forms::Label* Label3() const { return form_.Label3; }
    forms::Image* Image4() const { return form_.Image4; }
    forms::Frame* frmPower() const { return form_.frmPower; }
    const forms::ControlArray<forms::PictureBox>& PowerBox() const { return form_.PowerBox; }
    forms::PictureBox* PowerBox(int index) const { return form_.PowerBox(index); }
    forms::Label* Label2() const { return form_.Label2; }
    forms::Image* Image3() const { return form_.Image3; }
    forms::Frame* frmArmor() const { return form_.frmArmor; }
    const forms::ControlArray<forms::PictureBox>& ArmorBox() const { return form_.ArmorBox; }
    forms::PictureBox* ArmorBox(int index) const { return form_.ArmorBox(index); }
    forms::Label* Label4() const { return form_.Label4; }
    forms::Image* Image2() const { return form_.Image2; }
    forms::TextBox* txtMoney() const { return form_.txtMoney; }
    forms::TextBox* txtUserName() const { return form_.txtUserName; }
    forms::CommandButton* cmdDefault() const { return form_.cmdDefault; }
    forms::CommandButton* cmdApply() const { return form_.cmdApply; }
    forms::CommandButton* cmdDone() const { return form_.cmdDone; }
    forms::Frame* OpponentCarsFrame() const { return form_.OpponentCarsFrame; }
    forms::CheckBox* chkOpponentsCar(int index) const { return form_.chkOpponentsCar(index); }
    forms::Frame* SavedGameFrame() const { return form_.SavedGameFrame; }
    // The fixtures index SavedGame by list line from 1 to 6 and chkOpponentsCar from 0 to 79.
    forms::Label* SavedGame(int index) const { return form_.SavedGame(index); }
    forms::Image* Image1() const { return form_.Image1; }
    forms::Label* lblMission() const { return form_.lblMission; }
    forms::Image* Image5() const { return form_.Image5; }
    forms::Label* lblSkill() const { return form_.lblSkill; }
    forms::MenuItem* mnuNewSave() const { return form_.mnuNewSave; }
    forms::MenuItem* mnuRemove() const { return form_.mnuRemove; }

    // The window's own state.
    bool& RecordLoaded() const { return form_.RecordLoaded; }
    bool& RecordChanged() const { return form_.RecordChanged; }
    std::uint8_t& MissionNumber() const { return form_.MissionNumber; }
    std::uint8_t SkillLevel() const { return form_.SkillLevel; }

    // Procedures.
    void Form_Load() const { form_.Form_Load(); }
    // Static, since it forwards to a static member and needs no window.
    static void ReportFailure(const FormError& failure) { frmMain::ReportFailure(failure); }
    void MarkChanged() const { form_.MarkChanged(); }
    void cmdDefault_MouseMove(int Button, int Shift, float X, float Y) const {
        form_.cmdDefault_MouseMove(Button, Shift, X, Y);
    }
    void cmdDone_MouseMove(int Button, int Shift, float X, float Y) const {
        form_.cmdDone_MouseMove(Button, Shift, X, Y);
    }
    void ShowSavedGameList(std::int16_t top) const { form_.ShowSavedGameList(top); }
    void PowerBox_MouseDown(int Index, int Button, int Shift, float X, float Y) const {
        form_.PowerBox_MouseDown(Index, Button, Shift, X, Y);
    }
    void ApplyMission() const { form_.ApplyMission(); }
    void ListOpponents() const { form_.ListOpponents(); }
    void StoreOpponentCars() const { form_.StoreOpponentCars(); }
    void LoadCurrentGame(std::int16_t n) const { form_.LoadCurrentGame(n); }
    // Marked nodiscard so a caller has to look at the answer the window's question returns.
    [[nodiscard]] bool AskApplyChanges() const { return form_.AskApplyChanges(); }
    // Maps a list line to its record number. ShownRecords calls it only for visible lines and
    // reports hidden ones as 0.
    std::int16_t LineRecordNumber(int line) const { return form_.LineRecordNumber(line); }

private:
    // A reference can never be null and cannot be pointed at another window later.
    frmMain& form_;
};

} // namespace editor
