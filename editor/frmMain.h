#pragma once
// The main window: the saved-game list, the editors of the shown saved game, the
// commands and the Edit menu. Its controls, state and procedures are private: the
// program only makes and shows it, and tests reach the rest through frmMainAccess
// (tests/editor/main_window_access.h). Each concern lives in its own frmMain_*.cpp;
// the events of the controls are hooked up in frmMain_wiring.cpp.

#include "forms/check_box.h"
#include "forms/command_button.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/frame.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/menu.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"
#include "platform/file_services.h"
#include "startup/folder_stores.h"
#include "store/modStructure.h"

#include <cstdint>

namespace editor {

class FormError;

// Level boxes 1 to 30 in each panel; car check boxes 0 to 79.
constexpr int LevelBoxCount = 30;
constexpr int CarBoxCount = 80;

// The title of every message about writing the saved-game file: Apply, Create and Remove.
constexpr char WriteTitle[] = "Writing Changes to File";

// The tests' one way in, defined with them.
class frmMainAccess;

class frmMain : public forms::Form {
    Q_OBJECT
public:
    // None is owned: the program's entry (or a test) keeps them alive. `stores` are
    // where the start remembers a folder the user picked.
    frmMain(store::modStructure& state, platform::FileServices& files,
            startup::FolderStores& stores);

private:
    friend class frmMainAccess;

    store::modStructure& State;
    platform::FileServices& Files;
    startup::FolderStores& Stores;

    // Controls (frmMain_layout.cpp), in the window's control order.
    forms::CommandButton* btnDownSkill = nullptr;
    forms::CommandButton* btnDownMission = nullptr;
    forms::CommandButton* btnUpSkill = nullptr;
    forms::CommandButton* btnUpMission = nullptr;
    forms::CommandButton* DownButton = nullptr;
    forms::CommandButton* UpButton = nullptr;
    forms::Frame* frmOffence = nullptr;
    forms::ControlArray<forms::PictureBox> OffenceBox; // 0 to 30, 0 hidden
    forms::Label* Label3 = nullptr;
    forms::Image* Image4 = nullptr;
    forms::Frame* frmPower = nullptr;
    forms::ControlArray<forms::PictureBox> PowerBox; // 0 to 30, 0 hidden
    forms::Label* Label2 = nullptr;
    forms::Image* Image3 = nullptr;
    forms::Frame* frmArmor = nullptr;
    forms::ControlArray<forms::PictureBox> ArmorBox; // 0 to 30, 0 hidden
    forms::Label* Label4 = nullptr;
    forms::Image* Image2 = nullptr;
    forms::TextBox* txtMoney = nullptr;
    forms::TextBox* txtUserName = nullptr;
    forms::CommandButton* cmdDefault = nullptr;
    forms::CommandButton* cmdApply = nullptr;
    forms::CommandButton* cmdDone = nullptr;
    forms::Frame* OpponentCarsFrame = nullptr;
    forms::ControlArray<forms::CheckBox> chkOpponentsCar; // 0 to 79
    forms::Frame* SavedGameFrame = nullptr;
    forms::ControlArray<forms::Label> SavedGame; // 1 to 6 the list lines, 0 hidden
    forms::Image* Image1 = nullptr;
    forms::Label* lblMission = nullptr;
    forms::Image* Image5 = nullptr;
    forms::Label* lblSkill = nullptr;
    forms::Menu* mnuEdit = nullptr;
    forms::MenuItem* mnuNewSave = nullptr;
    forms::MenuItem* mnuRemove = nullptr;

    // The window's own state.
    bool RecordLoaded = false;      // false while a saved game is put into the controls
    bool RecordChanged = false;     // the shown saved game has edits not yet written
    std::uint8_t MissionNumber = 0; // 1 to 10 once a saved game is shown
    std::uint8_t SkillLevel = 0;    // 0, 1, 2 are the three skills

    // Records an edit: marks the record changed and enables Apply (frmMain.cpp).
    void MarkChanged();

    // The window's start (frmMain_start.cpp): the Load handler, and the report of a
    // failure by its number and description under "An error occured".
    void Form_Load();
    static void ReportFailure(const FormError& failure);

    // The Edit menu (frmMain_menu.cpp).
    void mnuNewSave_Click();
    void mnuRemove_Click();

    // Focus follows the pointer over the nine buttons (frmMain.cpp).
    void btnDownSkill_MouseMove(int Button, int Shift, float X, float Y);
    void btnDownMission_MouseMove(int Button, int Shift, float X, float Y);
    void btnUpSkill_MouseMove(int Button, int Shift, float X, float Y);
    void btnUpMission_MouseMove(int Button, int Shift, float X, float Y);
    void DownButton_MouseMove(int Button, int Shift, float X, float Y);
    void UpButton_MouseMove(int Button, int Shift, float X, float Y);
    void cmdApply_MouseMove(int Button, int Shift, float X, float Y);
    void cmdDefault_MouseMove(int Button, int Shift, float X, float Y);
    void cmdDone_MouseMove(int Button, int Shift, float X, float Y);

    // The saved-game list (frmMain_list.cpp). A top of 0 stands for the newest
    // saved game; with none loaded both throw FormError after hiding the lines.
    void ShowSavedGameList(std::int16_t top);
    // Hides the six lines and fills them from `top`, which must be a saved game;
    // the scroll buttons stay as they are.
    void RefillSavedGameLines(std::int16_t top);

    // Level boxes (frmMain_levels.cpp).
    void DrawLevelBoxes(const store::SavedGameRecord& record);
    void ArmorBox_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void PowerBox_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void OffenceBox_MouseDown(int Index, int Button, int Shift, float X, float Y);

    // Skill and mission (frmMain_skill_mission.cpp).
    void ShowSkill(const store::SavedGameRecord& record);
    void ApplySkill();
    void ShowMission(const store::SavedGameRecord& record);
    void ApplyMission();
    void btnUpSkill_Click();
    void btnDownSkill_Click();
    void btnUpMission_Click();
    void btnDownMission_Click();

    // Opponents' cars (frmMain_cars.cpp).
    void ListOpponents();
    void ShowOpponentCars(const store::SavedGameRecord& record);
    void StoreOpponentCars();
    void chkOpponentsCar_MouseDown(int Index, int Button, int Shift, float X, float Y);

    // The working copy and the three commands (frmMain_working_copy.cpp).
    // Puts SavedGames(n) into CurrentGame and every editor; the edits are dropped.
    void LoadCurrentGame(std::int16_t n);
    void txtUserName_Change();
    void txtMoney_Change();
    // A text left in the money box that is no value (nothing, a lone sign) gives way
    // to the value that will be written.
    void txtMoney_LostFocus();
    void cmdApply_Click();
    void cmdDefault_Click();
    void cmdDone_Click();

    // Asks "Apply Changes?" while the shown saved game has edits, and on Yes writes it
    // in place and redraws the list from the newest saved game (frmMain_apply.cpp).
    // False only when the write failed: the user has been told, and the caller must
    // not go on. The edits are then still pending, unless another program changed the
    // file since the load: it has been loaded again and the edits are dropped.
    [[nodiscard]] bool AskApplyChanges();
    // Loads everything again and shows the newest saved game, as after a creation; also
    // when another program changed the file since it was loaded (frmMain_menu.cpp).
    void ReloadSavedGames();

    // Selection and scrolling of the list (frmMain_selection.cpp).
    void SavedGame_Click(int Index);
    void DownButton_Click();
    void UpButton_Click();
    // The record number a list line shows: its caption up to the first "-".
    std::int16_t LineRecordNumber(int line) const;

    void CreateControls(); // frmMain_layout.cpp
    void SetTabOrder();    // frmMain_layout.cpp
    void WireEvents();     // frmMain_wiring.cpp

    forms::ControlArray<forms::PictureBox>& LevelBoxes(store::LevelKind kind);
    void PaintLevelBoxes(store::LevelKind kind, std::int32_t level, std::int32_t maximum);
    void PressLevelBox(store::LevelKind kind, int index, int button);
    // Asked before the user ticks a car: a saved game holds at most 60.
    bool MayTickAnotherCar();
    // The highest box that ListOpponents showed, -1 for none.
    int LastShownCarBox() const;

    // SavedGame_Click; false when the apply step could not write, and nothing changed.
    bool SelectSavedGame(int index);
    void MarkSelectedLine(int index);
    // Refills the list, if needed, so that `line` shows `record`.
    void KeepRecordOnLine(std::int16_t record, int line);
    // Where the list stands, to be put back when a scroll step's selection fails.
    struct ListPosition;
    ListPosition CurrentListPosition() const;
    void RestoreListPosition(const ListPosition& position);
};

} // namespace editor
