// The game-folder dialog with real widgets: its layout, the two lists and the text
// box, the folder test of OK, Cancel, the close box and the keys.

#include "forms/folder_path.h"
#include "forms/widget_access.h"
#include "startup/frmPath.h"
#include "tests/forms/gui_helpers.h"
#include "tests/forms/scripted_message_boxes.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QStorageInfo>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using forms::MsgBoxButtons;
using forms::MsgBoxResult;
using forms::WidgetOf;

// The dialog must show these texts exactly; "\r\r" separates their lines.
constexpr char Title[] = "Locate Carmageddon 2";
constexpr char NotTheGameFolder[] = "This is not the Carmageddon 2 folder";
constexpr char NameOutsideCodePage[] =
    "Velkaro cannot use this folder: its name has characters that are outside this "
    "system's code page.\r\rRename the folder, or choose one whose name has none of them.";
constexpr char ConfirmExit[] =
    "By canceling, Velkaro will exit\r\rDo you wish to continue with Exit?";

// Builds the tree every test looks in. Carma2 holds CARMA2.EXE in capitals, and Other holds no
// game. In ExeIsFolder, carma2.exe is a folder, which must not count as the game.
class FolderDialogTest : public ::testing::Test {
protected:
    FolderDialogTest() {
        folder.Write("Carma2/CARMA2.EXE", "");
        folder.Write("Carma2/data/savedgames.ars", "");
        folder.Write("Other/readme.txt", "");
        std::filesystem::create_directories(folder.path() / "ExeIsFolder/carma2.exe");
    }

    // A folder of the temporary folder in the program's form, without a trailing backslash.
    std::string Folder(const std::string& relative) const { return folder.GamePath() + relative; }
    // The folder in the toolkit's own form, cleaned by QDir::cleanPath; ProgramPath turns such a
    // path back into the program's form.
    QString ToolkitFolder(const std::string& relative) const {
        return QDir::cleanPath(QString::fromStdString((folder.path() / relative).string()));
    }

    // Shows the dialog and waits until its window is active, so focus checks and key clicks reach
    // it.
    void ShowDialog() {
        ASSERT_TRUE(Dialog.Show());
        WidgetOf(Dialog)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Dialog)));
    }

    // Selects all and deletes before typing, so the keystrokes replace whatever the box held.
    void Type(const forms::TextBox* control, const std::string& text) {
        QLineEdit* box = WidgetOf(*control);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromStdString(text));
    }

    testing_support::TempFolder folder;
    store::modStructure State;
    gui_testing::ScriptedMessageBoxes Boxes;
    startup::frmPath Dialog{State, platform::SystemFileServices()};
};

// Positions are given in twips and compared after conversion to pixels. Before it is shown the box
// still holds its designed text "Text1". Once shown, the box holds the folder list's path, the
// list starts in the current folder, and the focus is on the drive list.
TEST_F(FolderDialogTest, OpensWithItsLayoutTheListsFolderInTheBoxAndTheFocusOnTheDrives) {
    struct Placed {
        const forms::Control* control;
        forms::TwipsRect place;
    };
    const Placed placed[] = {
        {Dialog.Drive1, {120, 3120, 3135, 315}},    {Dialog.Dir1, {120, 480, 3135, 2565}},
        {Dialog.txtDir, {120, 120, 5055, 375}},     {Dialog.cmdOK, {4080, 2640, 975, 375}},
        {Dialog.cmdCancel, {4080, 3120, 975, 375}},
    };
    for (const Placed& p : placed)
        EXPECT_EQ(WidgetOf(*p.control)->geometry(), p.place.ToPixels())
            << p.control->metaObject()->className();
    EXPECT_EQ(forms::ClientOf(Dialog)->size(), QSize(342, 238));
    EXPECT_EQ(Dialog.Caption(), Title);
    EXPECT_FALSE(WidgetOf(Dialog)->windowIcon().isNull());
    EXPECT_EQ(Dialog.cmdOK->Caption(), "OK");
    EXPECT_EQ(Dialog.cmdCancel->Caption(), "Cancel");
    EXPECT_EQ(Dialog.txtDir->Text(), "Text1");

    ShowDialog();
    EXPECT_EQ(Dialog.txtDir->Text(), Dialog.Dir1->Path());
    EXPECT_EQ(Dialog.Dir1->Path(), forms::ProgramPath(QDir::cleanPath(QDir::currentPath())));
    EXPECT_TRUE(WidgetOf(*Dialog.Drive1)->hasFocus());
    const std::vector<QWidget*> order = {WidgetOf(*Dialog.Drive1), WidgetOf(*Dialog.Dir1),
                                         WidgetOf(*Dialog.txtDir), WidgetOf(*Dialog.cmdOK),
                                         WidgetOf(*Dialog.cmdCancel)};
    EXPECT_EQ(gui_testing::TabOrderOf(order), order);
    EXPECT_TRUE(State.GamePath.empty());
}

// Choosing a drive moves the folder list to that drive's top folder, given here without the
// trailing backslash, and copies its path into the box.
TEST_F(FolderDialogTest, AnotherDriveMovesTheFolderListAndItsPathIntoTheBox) {
    ShowDialog();
    Dialog.Drive1->SetDrives({QStringLiteral("/"), ToolkitFolder("")});
    WidgetOf(*Dialog.Drive1)->setCurrentIndex(1);
    EXPECT_EQ(Dialog.Dir1->Path(), Folder("").substr(0, Folder("").size() - 1));
    EXPECT_EQ(Dialog.txtDir->Text(), Dialog.Dir1->Path());
}

// The second drive entry names a folder that does not exist. Choosing it brings the message,
// leaves the list and the box unchanged, and returns the drive list to the first drive. OK then
// still takes the typed Carma2.
TEST_F(FolderDialogTest, ADriveThatCannotBeReadLeavesTheDialogAsItWasAndUsable) {
    ShowDialog();
    // The drive that holds the temporary folder: "/" (or its mount) natively, "Z:/" under Wine.
    const QString folderDrive = QStorageInfo(ToolkitFolder("")).rootPath();
    Dialog.Drive1->SetDrives({folderDrive, ToolkitFolder("vanished")});
    WidgetOf(*Dialog.Drive1)->setCurrentIndex(0);
    ASSERT_TRUE(Dialog.Dir1->SetPath(Folder("Other")));
    Type(Dialog.txtDir, Folder("Carma2"));
    const std::string vanished = forms::ProgramPath(ToolkitFolder("vanished"));

    Boxes.Expect("The drive " + vanished + " cannot be read.", MsgBoxButtons::OK, Title,
                 MsgBoxResult::OK);
    WidgetOf(*Dialog.Drive1)->setCurrentIndex(1);
    EXPECT_EQ(Dialog.Dir1->Path(), Folder("Other"));
    EXPECT_EQ(Dialog.txtDir->Text(), Folder("Carma2"));
    EXPECT_EQ(Dialog.Drive1->Drive(), forms::ProgramPath(folderDrive))
        << "the list goes back to the folder's drive";
    EXPECT_TRUE(Dialog.IsOpen());

    QTest::mouseClick(WidgetOf(*Dialog.cmdOK), Qt::LeftButton);
    EXPECT_EQ(State.GamePath, Folder("Carma2"));
    EXPECT_FALSE(Dialog.IsOpen());
}

// Typed text is what OK tests until a click on the folder list copies the list's path back into
// the box. OK then tests Other and refuses it, and Carma2 retyped is taken.
TEST_F(FolderDialogTest, OkTestsTheTypedFolderUntilTheFolderListIsTouched) {
    ShowDialog();
    ASSERT_TRUE(Dialog.Dir1->SetPath(Folder("Other")));
    EXPECT_EQ(Dialog.txtDir->Text(), Folder("Other"));
    Type(Dialog.txtDir, Folder("Carma2"));
    EXPECT_EQ(Dialog.Dir1->Path(), Folder("Other")) << "typing does not move the list";

    QListWidgetItem* entry = WidgetOf(*Dialog.Dir1)->item(WidgetOf(*Dialog.Dir1)->count() - 1);
    QTest::mouseClick(WidgetOf(*Dialog.Dir1)->viewport(), Qt::LeftButton, {},
                      WidgetOf(*Dialog.Dir1)->visualItemRect(entry).center());
    EXPECT_EQ(Dialog.txtDir->Text(), Folder("Other")) << "a click puts the list's path back";

    Boxes.Expect(NotTheGameFolder, MsgBoxButtons::OK, Title, MsgBoxResult::OK);
    QTest::mouseClick(WidgetOf(*Dialog.cmdOK), Qt::LeftButton);
    EXPECT_TRUE(Dialog.IsOpen());

    Type(Dialog.txtDir, Folder("Carma2"));
    QTest::mouseClick(WidgetOf(*Dialog.cmdOK), Qt::LeftButton);
    EXPECT_EQ(State.GamePath, Folder("Carma2"));
    EXPECT_FALSE(Dialog.IsOpen());
}

// Every case uses its own dialog and state, so nothing carries over. A message is scripted only
// for the cases that are refused.
TEST_F(FolderDialogTest, OkTakesOnlyAFolderHoldingTheGameAndHandsItBackAsTyped) {
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {Folder("Carma2"), true},
        {Folder("Carma2\\"), true}, // tested with two backslashes, handed back with one
        {Folder("carma2"), true},   // names match without regard to case
        {Folder("Other"), false},
        {Folder("ExeIsFolder"), false},
        {Folder("Vanished"), false},
        {"", false}, // the root of the current drive, which holds no game here
    };
    for (const Case& c : cases) {
        store::modStructure state;
        startup::frmPath dialog(state, platform::SystemFileServices());
        ASSERT_TRUE(dialog.Show());
        dialog.txtDir->SetText(c.text);
        if (!c.taken)
            Boxes.Expect(NotTheGameFolder, MsgBoxButtons::OK, Title, MsgBoxResult::OK);
        WidgetOf(*dialog.cmdOK)->click();
        EXPECT_EQ(dialog.IsOpen(), !c.taken) << c.text;
        EXPECT_EQ(state.GamePath, c.taken ? c.text : "") << c.text;
        EXPECT_EQ(dialog.txtDir->Text(), c.text) << "the box keeps its text";
        // Closes the dialog so that only the next case's dialog is open.
        dialog.Close();
    }
}

// The box's single-byte text cannot name such a folder: "?" would stand in its place.
TEST_F(FolderDialogTest, ATypedNameOutsideTheCodePageIsRefusedWithAMessageThatSaysSo) {
    // The folder holds the game, so only its name can be the reason it is refused.
    const std::filesystem::path snow = folder.path() / std::filesystem::u8path("Snow\u2603");
    std::filesystem::create_directories(snow);
    std::ofstream(snow / "carma2.exe").put('\0');
    ShowDialog();
    Type(Dialog.txtDir, Folder("Snow"));
    gui_testing::TypeCharacters(WidgetOf(*Dialog.txtDir), QString::fromUtf8("\u2603"));
    EXPECT_FALSE(Dialog.txtDir->TextHasAnsiForm());

    // The dialog stays open and no path is stored.
    Boxes.Expect(NameOutsideCodePage, MsgBoxButtons::OK, Title, MsgBoxResult::OK);
    QTest::mouseClick(WidgetOf(*Dialog.cmdOK), Qt::LeftButton);
    EXPECT_TRUE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, "");
}

// "No" keeps the dialog open with no path. "Yes" closes it and stores "EXIT" as the game path.
TEST_F(FolderDialogTest, CancelAnsweredNoStaysAndYesLeavesExit) {
    ShowDialog();
    Boxes.Expect(ConfirmExit, MsgBoxButtons::YesNo, Title, MsgBoxResult::No);
    QTest::mouseClick(WidgetOf(*Dialog.cmdCancel), Qt::LeftButton);
    EXPECT_TRUE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, "");

    Boxes.Expect(ConfirmExit, MsgBoxButtons::YesNo, Title, MsgBoxResult::Yes);
    QTest::mouseClick(WidgetOf(*Dialog.cmdCancel), Qt::LeftButton);
    EXPECT_FALSE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, "EXIT");
}

// Closing the window stores "EXIT" even though the box names a folder that holds the game.
TEST_F(FolderDialogTest, ClosingTheWindowGivesUpAsCancelDoes) {
    ShowDialog();
    Dialog.txtDir->SetText(Folder("Carma2"));
    WidgetOf(Dialog)->close(); // as the close box does
    EXPECT_FALSE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, "EXIT");
}

// Enter, Return and Escape are pressed in each of the three controls. Since no message was shown,
// neither OK's folder test nor Cancel's confirmation ran.
TEST_F(FolderDialogTest, EnterAndEscapePressNeitherButtonFromTheBoxOrTheLists) {
    ShowDialog();
    Dialog.txtDir->SetText(Folder("Other"));
    for (QWidget* control : std::initializer_list<QWidget*>{
             WidgetOf(*Dialog.txtDir), WidgetOf(*Dialog.Dir1), WidgetOf(*Dialog.Drive1)}) {
        control->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(control, key);
    }
    EXPECT_TRUE(Boxes.Shown().empty()) << "neither OK's nor Cancel's message came";
    EXPECT_TRUE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, "");
}

// ShowModal blocks, and the zero-delay timer runs inside its event loop. Visibility is recorded
// there to prove the dialog was open while waiting. Return on the focused OK presses it, and
// ShowModal returns once the folder is taken.
TEST_F(FolderDialogTest, ShownModallyItReturnsOnceAFocusedOkIsPressedByTheKeyboard) {
    bool openWhileWaiting = false;
    QTimer::singleShot(0, [&] {
        openWhileWaiting = WidgetOf(Dialog)->isVisible();
        Dialog.txtDir->SetText(Folder("Carma2"));
        WidgetOf(*Dialog.cmdOK)->setFocus();
        QTest::keyClick(WidgetOf(*Dialog.cmdOK), Qt::Key_Return);
    });
    Dialog.ShowModal();
    EXPECT_TRUE(openWhileWaiting);
    EXPECT_EQ(State.GamePath, Folder("Carma2"));
    EXPECT_FALSE(WidgetOf(Dialog)->isVisible());
}

} // namespace
