/*
 * Implements the EditingTest fixture. It writes a real saved-game file and opponent list into a
 * temporary game folder, loads them through the store and builds a main window over the loaded
 * state. Its helpers then read the file back record by record, read the window's six list lines
 * and their colours, script the expected message boxes, and type into the edit boxes with real key
 * clicks. Only Start sets Original, so checks against it need a Start first.
 */
#include "tests/editor/editing_fixture.h"

#include "editor/main_window_colors.h"
#include "forms/widget_access.h"
#include "store/load_saved_games.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/game_folder.h"
#include "tests/support/system_reasons.h"

#include <QTest>
#include <filesystem>

namespace editor_testing {

namespace {

const char* const DataAway = "data.away";
const char* const ApplyTitle = "Writing Changes to File";

// Selecting all first makes the typed keys replace the whole text. For an empty target a Backspace
// deletes the selection, since typing an empty string would leave the old text in place.
void ReplaceText(const forms::TextBox* control, const std::string& text) {
    QLineEdit* box = forms::WidgetOf(*control);
    box->selectAll();
    if (text.empty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, QString::fromStdString(text));
}

} // namespace

// The state's game path is set to the temporary folder, so loads and the window's start look
// there.
EditingTest::EditingTest() {
    State.GamePath = folder.GamePath();
}

// Builds record n from a raw record numbered n. The name carries a trailing NUL, the money is 100
// × n, and the armour level wraps within the maximum of 30: n = 29 gives 30, and n = 30 gives 1.
store::SavedGameRecord EditingTest::Game(int n) {
    return testing_support::MakeRawRecord(static_cast<std::uint32_t>(n))
        .PlayerName("Racer" + std::to_string(n) + std::string(1, '\0'))
        .Money(100 * n)
        .ArmorLevel(n % 30 + 1)
        .ArmorMax(30)
        .Record();
}

// Each call replaces window_, which destroys any earlier window. The load here uses the default
// disk, while the new window is given Disk. If the loaded count differs from count, the assertion
// stops the test before any window is built.
void EditingTest::Start(int count) {
    std::vector<store::SavedGameRecord> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(Game(n));
    Original = testing_support::SavedGamesFileBytes(records);
    folder.Write(testing_support::SavedGamesPath, Original);
    folder.Write(testing_support::OpponentPath, testing_support::NumberedOpponentList(12));
    store::LoadSavedGames(State);
    ASSERT_EQ(State.SavedGameCount, count);
    window_ = std::make_unique<editor::frmMain>(State, Disk, Stores);
    // The game folder is known, so the window's start only fills the window.
    Form().Form_Load();
}

std::string EditingTest::FileBytes() const {
    return folder.Read(testing_support::SavedGamesPath);
}

// The offset treats records as 808 bytes laid end to end from the start of the file, so record 3
// is bytes 1616 to 2423.
std::string EditingTest::RecordOnDisk(int n) const {
    return FileBytes().substr(static_cast<std::size_t>(n - 1) * 808, 808);
}

// A hidden line counts as 0, so three saved games listed from the newest read {3, 2, 1, 0, 0, 0}.
std::vector<int> EditingTest::ShownRecords() const {
    std::vector<int> records;
    for (int line = 1; line <= 6; ++line)
        records.push_back(Form().SavedGame(line)->Visible() ? Form().LineRecordNumber(line) : 0);
    return records;
}

// Returns the first line in light orange on olive, but only while every other line is orange on
// navy. A second marked line falls to the else branch, fails the plain-colour test and gives 0.
int EditingTest::MarkedLine() const {
    int marked = 0;
    for (int line = 1; line <= 6; ++line) {
        const forms::Label* label = Form().SavedGame(line);
        const QColor fore = label->ForeColor();
        const QColor back = label->BackColor();
        if (fore == editor::colors::LightOrange() && back == editor::colors::Olive() && !marked)
            marked = line;
        else if (fore != editor::colors::Orange() || back != editor::colors::Navy())
            return 0;
    }
    return marked;
}

void EditingTest::ExpectApplyQuestion(forms::MsgBoxResult answer) {
    Boxes.Expect("Apply Changes?", forms::MsgBoxButtons::YesNo, ApplyTitle, answer);
}

// The failure text expects the reason given for a missing folder, so this fits tests that take the
// data folder away before answering Yes.
void EditingTest::ExpectWriteFailure() {
    ExpectApplyQuestion(forms::MsgBoxResult::Yes);
    // The system's reason for the data folder taken away.
    Boxes.Expect("The changes could not be written to\r" + State.SavedGamesFile + "\r" +
                     testing_support::MissingFolderReason() +
                     "\r\rYour changes are still shown: press Apply to try again, or Default "
                     "to drop them.",
                 forms::MsgBoxButtons::OK, ApplyTitle, forms::MsgBoxResult::OK);
}

// Renaming rather than deleting lets BringDataFolderBack restore the same content.
// std::filesystem::rename throws if the source is absent.
void EditingTest::TakeDataFolderAway() const {
    std::filesystem::rename(folder.Path("data"), folder.Path(DataAway));
}

void EditingTest::BringDataFolderBack() const {
    std::filesystem::rename(folder.Path(DataAway), folder.Path("data"));
}

void EditingTest::TypeMoney(const std::string& text) {
    ReplaceText(Form().txtMoney(), text);
}

void EditingTest::TypeName(const std::string& text) {
    ReplaceText(Form().txtUserName(), text);
}

} // namespace editor_testing
