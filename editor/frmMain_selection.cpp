// Selecting a saved game in the list, and scrolling the list by one record.
//
// The marked line SelectedSlot always shows CurrentGameNumber: scrolling moves the
// mark with the record, and the removal of a saved game computes its redraw from it.
// A Yes to "Apply Changes?" redraws the list from the newest saved game; the list is
// then put back where it stood, so the chosen record is again on the chosen line.

#include "editor/frmMain.h"
#include "editor/main_window_colors.h"
#include "editor/saved_game_lines.h"

#include <algorithm>

namespace editor {

// What a scroll step changes before its selection, to be put back when the
// selection could not write the pending edits.
struct frmMain::ListPosition {
    std::int16_t top;
    bool upEnabled;
    bool downEnabled;
};

frmMain::ListPosition frmMain::CurrentListPosition() const {
    return {LineRecordNumber(1), UpButton->Enabled(), DownButton->Enabled()};
}

void frmMain::RestoreListPosition(const ListPosition& position) {
    RefillSavedGameLines(position.top);
    UpButton->SetEnabled(position.upEnabled);
    DownButton->SetEnabled(position.downEnabled);
}

std::int16_t frmMain::LineRecordNumber(int line) const {
    return RecordNumberOfCaption(SavedGame(line)->Caption());
}

void frmMain::SavedGame_Click(int Index) {
    SelectSavedGame(Index);
}

bool frmMain::SelectSavedGame(int index) {
    // Only a shown line holds a saved game.
    if (index < 1 || index > ListLineCount || !SavedGame(index)->Visible())
        return true;
    const std::int16_t n = LineRecordNumber(index);
    // The edits belong to CurrentGameNumber, still the previous saved game here.
    if (!AskApplyChanges())
        return false;
    State.SelectedSlot = static_cast<std::int16_t>(index);
    KeepRecordOnLine(n, index);
    MarkSelectedLine(index);
    State.CurrentGameNumber = n;
    LoadCurrentGame(n);
    return true;
}

void frmMain::MarkSelectedLine(int index) {
    for (int line = 1; line <= ListLineCount; ++line) {
        SavedGame(line)->SetForeColor(colors::Orange());
        SavedGame(line)->SetBackColor(colors::Navy());
    }
    SavedGame(index)->SetForeColor(colors::LightOrange());
    SavedGame(index)->SetBackColor(colors::Olive());
}

// Line `line` shows record top - line + 1, so the top that puts `record` there is
// record + line - 1; it was the top before the redraw, so it is a saved game.
void frmMain::KeepRecordOnLine(std::int16_t record, int line) {
    if (line < 1 || line > ListLineCount || record < 1 || LineRecordNumber(line) == record)
        return;
    RefillSavedGameLines(static_cast<std::int16_t>(record + line - 1));
}

// Towards older saved games: every record moves up one line, and the mark with it.
void frmMain::DownButton_Click() {
    const ListPosition before = CurrentListPosition();
    const int top = before.top - 1;
    if (State.SavedGameCount >= SavedGamesToScroll)
        UpButton->SetEnabled(true);
    if (top < ListLineCount) { // record 1 already stands on the last line
        DownButton->SetEnabled(false);
        return;
    }
    RefillSavedGameLines(static_cast<std::int16_t>(top));
    if (top == ListLineCount)
        DownButton->SetEnabled(false);
    if (!SelectSavedGame(std::max(State.SelectedSlot - 1, 1)))
        RestoreListPosition(before);
}

// Towards newer saved games: every record moves down one line, and the mark with it.
void frmMain::UpButton_Click() {
    const ListPosition before = CurrentListPosition();
    const int top = before.top + 1;
    if (State.SavedGameCount >= SavedGamesToScroll)
        DownButton->SetEnabled(true);
    if (top > State.SavedGameCount) { // the newest saved game already stands on line 1
        UpButton->SetEnabled(false);
        return;
    }
    RefillSavedGameLines(static_cast<std::int16_t>(top));
    if (top == State.SavedGameCount)
        UpButton->SetEnabled(false);
    if (!SelectSavedGame(std::min(State.SelectedSlot + 1, ListLineCount)))
        RestoreListPosition(before);
}

} // namespace editor
