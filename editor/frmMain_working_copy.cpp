// The working copy CurrentGame: loading a saved game into the editors, the name and
// money boxes, and the commands Apply, Default and Done.

#include "editor/frmMain.h"
#include "editor/money_text.h"
#include "platform/text.h"

#include <utility>

namespace editor {

namespace {

constexpr std::size_t NameLength = store::layout::PlayerNameLength;

// The name as the box shows it: trimmed, and up to its first NUL, which no text box holds.
std::string NameForTheBox(const std::string& field) {
    const std::string trimmed = platform::Trimmed(field);
    return trimmed.substr(0, trimmed.find('\0'));
}

} // namespace

void frmMain::LoadCurrentGame(std::int16_t n) {
    RecordLoaded = false;
    store::SavedGameRecord& game = State.CurrentGame;
    game = State.SavedGames.at(static_cast<std::size_t>(n));
    // Both boxes raise Change, which writes the name in its stored form; the money
    // text converts back to the same value.
    txtUserName->SetText(NameForTheBox(game.PlayerName()));
    txtMoney->SetText(platform::DecimalText(game.Money()));
    ShowSkill(game);
    DrawLevelBoxes(game);
    ShowOpponentCars(game);
    ShowMission(game);
    RecordLoaded = true;
    RecordChanged = false;
    cmdApply->SetEnabled(false);
}

// A shorter name ends in a NUL, as the game writes it; a full-length name has no
// room for one, so the two bytes after it are cleared instead.
void frmMain::txtUserName_Change() {
    const std::string name = platform::Trimmed(txtUserName->Text());
    store::SavedGameRecord& game = State.CurrentGame;
    if (name.size() < NameLength) {
        game.SetPlayerName(name + '\0');
    } else {
        game.SetPlayerName(name);
        game.SetPlayerNameTail(0);
    }
    MarkChanged();
}

// A text that is no money value (an empty box, a lone sign) leaves the money as the
// last value that converted, and is no edit. The box refuses any other text as it is
// typed (MayBecomeMoneyText), so it never shows a number that would not be written.
void frmMain::txtMoney_Change() {
    std::int32_t money = 0;
    if (!ConvertMoneyText(txtMoney->Text(), money))
        return;
    State.CurrentGame.SetMoney(money);
    MarkChanged();
}

void frmMain::txtMoney_LostFocus() {
    std::int32_t money = 0;
    if (ConvertMoneyText(txtMoney->Text(), money))
        return;
    // Showing the held value again is no edit.
    const bool loaded = std::exchange(RecordLoaded, false);
    txtMoney->SetText(platform::DecimalText(State.CurrentGame.Money()));
    RecordLoaded = loaded;
}

void frmMain::cmdApply_Click() {
    if (!AskApplyChanges())
        return; // not written: the edits stay for another try or Default, unless reloaded
    KeepRecordOnLine(State.CurrentGameNumber, State.SelectedSlot);
    LoadCurrentGame(State.CurrentGameNumber);
    cmdApply->SetEnabled(false);
}

void frmMain::cmdDefault_Click() {
    LoadCurrentGame(State.CurrentGameNumber);
}

void frmMain::cmdDone_Click() {
    if (!AskApplyChanges())
        return; // closing now would lose edits the user wanted written
    Close();
}

} // namespace editor
