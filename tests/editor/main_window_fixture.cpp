/*
 * Implements MainWindowTest's helpers, which fill the shared state in memory instead of through a
 * file, and then call the window's own procedures so the window shows what was written. Free
 * helpers read the level-box colours as letters and drive controls with real Qt input.
 */
#include "tests/editor/main_window_fixture.h"

#include "editor/main_window_colors.h"
#include "forms/widget_access.h"
#include "store/saved_game_list.h"
#include "tests/support/fixture_writer.h"

#include <QTest>
#include <algorithm>

namespace editor_testing {

void MainWindowTest::ShowRecord(const store::SavedGameRecord& record) {
    State.SavedGames[1] = record;
    // An empty state is raised to a count of 1 while a larger count is kept, so slot 1 counts as
    // an existing saved game either way.
    State.SavedGameCount = std::max<std::int16_t>(State.SavedGameCount, 1);
    State.CurrentGameNumber = 1;
    Form.LoadCurrentGame(1);
}

void MainWindowTest::ListOpponents(int count) {
    State.Opponents.clear();
    for (int i = 0; i < count; ++i)
        State.Opponents.push_back({"Opponent" + std::to_string(i), "opp" + std::to_string(i)});
    // LastOpponent is the last index, so a count of 0 leaves it at -1.
    State.LastOpponent = static_cast<std::int16_t>(count - 1);
    Form.ListOpponents();
}

void MainWindowTest::LoadSavedGames(int count) {
    for (int n = 1; n <= count; ++n) {
        State.SavedGames[static_cast<std::size_t>(n)] =
            testing_support::MakeRawRecord(static_cast<std::uint32_t>(n))
                .Money(1000 * n)
                .Progress(n % 40)
                .Record();
    }
    State.SavedGameCount = static_cast<std::int16_t>(count);
    // One entry more than count, matching SavedGames being filled from index 1, so the list has an
    // entry for every number from 0 to count.
    State.SavedGameList.assign(static_cast<std::size_t>(count) + 1, {});
    store::BuildSavedGameList(State);
}

// Any colour other than the three level colours becomes '?', so an unpainted box fails the
// comparison instead of passing.
std::string LevelColors(const forms::ControlArray<forms::PictureBox>& boxes) {
    std::string letters;
    for (int k = 1; k <= 30; ++k) {
        const QColor color = boxes(k)->BackColor();
        if (color == editor::colors::LevelYellow())
            letters += 'Y';
        else if (color == editor::colors::MaximumBlue())
            letters += 'B';
        else if (color == editor::colors::DarkGreen())
            letters += 'G';
        else
            letters += '?';
    }
    return letters;
}

// The level wins over the maximum. Level 5 with maximum 12 gives five Y, seven B and eighteen G,
// and a maximum at or below the level gives no B at all.
std::string ExpectedLevelColors(int level, int maximum) {
    std::string letters;
    for (int k = 1; k <= 30; ++k)
        letters += k <= level ? 'Y' : k <= maximum ? 'B' : 'G';
    return letters;
}

std::vector<int> TickedCars(const editor::frmMainAccess& form) {
    std::vector<int> ticked;
    for (int i = 0; i < 80; ++i) {
        if (form.chkOpponentsCar(i)->Value() == 1)
            ticked.push_back(i);
    }
    return ticked;
}

// A null point makes QTest click at the widget's centre.
void Click(const forms::Control* control, Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(forms::WidgetOf(*control), button, {}, at);
}

// click() goes through the toolkit, so a disabled button emits nothing and a test can press it
// without checking it first.
void Press(const forms::CommandButton* button) {
    forms::WidgetOf(*button)->click();
}

// trigger() fires the action just as choosing it from the menu would.
void Choose(const forms::MenuItem* item) {
    forms::ActionOf(*item)->trigger();
}

bool Shown(const forms::Form& form) {
    return forms::WidgetOf(form)->isVisible();
}

} // namespace editor_testing
