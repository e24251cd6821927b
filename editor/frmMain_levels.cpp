// The armour, power and offence panels: 30 boxes each, yellow up to the level, blue
// above it up to the maximum, dark green beyond both.

#include "editor/frmMain.h"
#include "editor/main_window_colors.h"
#include "forms/mouse.h"

namespace editor {

forms::ControlArray<forms::PictureBox>& frmMain::LevelBoxes(store::LevelKind kind) {
    switch (kind) {
    case store::LevelKind::Armor:
        return ArmorBox;
    case store::LevelKind::Power:
        return PowerBox;
    case store::LevelKind::Offence:
        break;
    }
    return OffenceBox;
}

// A box within the level is yellow even where it lies above the maximum; values
// outside 1 to 30 are shown as they fall, never corrected.
void frmMain::PaintLevelBoxes(store::LevelKind kind, std::int32_t level, std::int32_t maximum) {
    auto& boxes = LevelBoxes(kind);
    for (int k = 1; k <= LevelBoxCount; ++k) {
        if (k <= level)
            boxes(k)->SetBackColor(colors::LevelYellow());
        else if (k <= maximum)
            boxes(k)->SetBackColor(colors::MaximumBlue());
        else
            boxes(k)->SetBackColor(colors::DarkGreen());
    }
}

void frmMain::DrawLevelBoxes(const store::SavedGameRecord& record) {
    for (auto kind : {store::LevelKind::Armor, store::LevelKind::Power, store::LevelKind::Offence})
        PaintLevelBoxes(kind, record.Level(kind), record.Max(kind));
}

// Left sets the level, right the maximum; the other value follows so that the level
// never ends above the maximum. Every press repaints its panel and counts as an edit.
void frmMain::PressLevelBox(store::LevelKind kind, int index, int button) {
    if (index < 1 || index > LevelBoxCount)
        return;
    store::SavedGameRecord& game = State.CurrentGame;
    if (button == forms::LeftButton) {
        game.SetLevel(kind, index);
        if (game.Max(kind) < index)
            game.SetMax(kind, index);
    } else if (button == forms::RightButton) {
        game.SetMax(kind, index);
        if (game.Level(kind) > index)
            game.SetLevel(kind, index);
    }
    PaintLevelBoxes(kind, game.Level(kind), game.Max(kind));
    MarkChanged();
}

void frmMain::ArmorBox_MouseDown(int Index, int Button, int, float, float) {
    PressLevelBox(store::LevelKind::Armor, Index, Button);
}

void frmMain::PowerBox_MouseDown(int Index, int Button, int, float, float) {
    PressLevelBox(store::LevelKind::Power, Index, Button);
}

void frmMain::OffenceBox_MouseDown(int Index, int Button, int, float, float) {
    PressLevelBox(store::LevelKind::Offence, Index, Button);
}

} // namespace editor
