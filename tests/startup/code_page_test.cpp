// Text in the system's code page. On Windows single-byte text is in the ANSI code page
// the system runs in: the test command runs this program under Wine in code page 1252
// (Western) and again in 932 (Japanese; Wine takes it from LC_ALL). Elsewhere it is
// Windows-1252, and file names are the file system's own bytes. A folder whose name
// the code page holds is shown as it is named and taken with its bytes; one whose name
// it cannot hold is refused with a message that says so.

#include "forms/ansi_text.h"
#include "forms/label.h"
#include "forms/text_box.h"
#include "forms/widget_access.h"
#include "startup/frmPath.h"
#include "tests/forms/gui_helpers.h"
#include "tests/forms/scripted_message_boxes.h"
#include "tests/support/temp_folder.h"

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using forms::WidgetOf;

unsigned SystemCodePage() {
#ifdef _WIN32
    return ::GetACP();
#else
    return 1252;
#endif
}

// The code page the test command meant this run for.
unsigned ExpectedCodePage() {
    const char* named = std::getenv("VELKARO_TEST_CODE_PAGE");
    return named != nullptr ? static_cast<unsigned>(std::atoi(named)) : 1252;
}

// A name the code page holds, with its bytes there, and one it cannot hold for the
// character named last.
struct CodePageNames {
    unsigned codePage;
    const char* held; // UTF-8
    std::string heldBytes;
    const char* notHeld; // UTF-8
    const char* outside; // UTF-8
};

const CodePageNames& Names() {
    static const CodePageNames all[] = {
        {1252, "Carm\u00E4", "Carm\xE4", "\u65E5\u672C", "\u65E5"},
        {932, "\u65E5\u672C", "\x93\xFA\x96\x7B", "Carm\u00E4", "\u00E4"},
    };
    for (const CodePageNames& names : all) {
        if (names.codePage == SystemCodePage())
            return names;
    }
    return all[0];
}

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A folder's name as the program holds it, and as the dialog's box shows it: on Windows
// its bytes in the code page, shown as named; elsewhere the file system's UTF-8 bytes,
// shown a byte a character.
std::string NameBytes(const char* utf8, const std::string& codePageBytes) {
#ifdef _WIN32
    static_cast<void>(utf8);
    return codePageBytes;
#else
    static_cast<void>(codePageBytes);
    return utf8;
#endif
}
QString ShownName(const char* utf8) {
#ifdef _WIN32
    return Utf8(utf8);
#else
    return forms::FromAnsi(utf8);
#endif
}

TEST(CodePage, TheProgramRunsInTheCodePageTheTestIsFor) {
    ASSERT_EQ(SystemCodePage(), ExpectedCodePage())
        << "Wine takes the code page from LC_ALL (ja_JP.UTF-8 gives 932)";
    EXPECT_EQ(Names().codePage, SystemCodePage());
}

TEST(CodePage, TextConvertsThroughTheCodePageAndSaysWhatItCannotHold) {
    const CodePageNames& names = Names();
    EXPECT_EQ(forms::FromAnsi(names.heldBytes), Utf8(names.held));
    const forms::AnsiForm held = forms::ToAnsiForm(Utf8(names.held));
    EXPECT_EQ(held.bytes, names.heldBytes);
    EXPECT_TRUE(held.exact);
    EXPECT_FALSE(forms::ToAnsiForm(Utf8(names.notHeld)).exact);

    // A control byte between characters of several bytes shows as one character.
    EXPECT_EQ(forms::FromAnsiOnOneLine(names.heldBytes + "\n" + names.heldBytes),
              Utf8(names.held) + QChar(0x240A) + Utf8(names.held));
}

// A limit counts bytes: in a code page of two bytes a character, 8 bytes are 4 characters.
TEST(CodePage, ABoxLimitCountsBytesOfTheCodePage) {
    const CodePageNames& names = Names();
    QWidget window;
    auto* box = new forms::TextBox(&window, {0, 0, 2295, 435});
    box->SetMaxLength(8);
    gui_testing::TypeCharacters(WidgetOf(*box), Utf8(names.outside));
    EXPECT_EQ(box->Text(), "");
    for (int i = 0; i < 3; ++i)
        gui_testing::TypeCharacters(WidgetOf(*box), Utf8(names.held));
    EXPECT_EQ(box->Text(), (names.heldBytes + names.heldBytes + names.heldBytes).substr(0, 8));
    EXPECT_TRUE(box->TextHasAnsiForm());
}

class CodePageDialogTest : public ::testing::Test {
protected:
    // Makes a folder named `utf8` below the temporary one, holding the game, and moves
    // the open dialog's folder list into it as Enter on its entry does; the box then
    // shows it.
    void OpenGameFolderNamed(const char* utf8) {
        const std::filesystem::path game = folder.path() / std::filesystem::u8path(utf8);
        std::filesystem::create_directories(game);
        std::ofstream(game / "carma2.exe").put('\0');
        ASSERT_TRUE(Dialog.Show());
        const std::string parent = folder.GamePath();
        ASSERT_TRUE(Dialog.Dir1->SetPath(parent.substr(0, parent.size() - 1)));
        QListWidget* list = WidgetOf(*Dialog.Dir1);
        const auto items = list->findItems(Utf8(utf8), Qt::MatchEndsWith);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(WidgetOf(*Dialog.txtDir)->text().endsWith(ShownName(utf8)));
    }

    testing_support::TempFolder folder;
    store::modStructure State;
    gui_testing::ScriptedMessageBoxes Boxes;
    startup::frmPath Dialog{State, platform::SystemFileServices()};
};

TEST_F(CodePageDialogTest, AFolderNamedInTheCodePageIsShownAsNamedAndTakenWithItsBytes) {
    const CodePageNames& names = Names();
    OpenGameFolderNamed(names.held);
    WidgetOf(*Dialog.cmdOK)->click();
    EXPECT_FALSE(Dialog.IsOpen()) << "no message came";
    EXPECT_EQ(State.GamePath, folder.GamePath() + NameBytes(names.held, names.heldBytes));
}

TEST_F(CodePageDialogTest, AFolderNamedOutsideTheCodePageIsRefusedOnWindows) {
    const CodePageNames& names = Names();
    OpenGameFolderNamed(names.notHeld);
#ifdef _WIN32
    Boxes.Expect("Velkaro cannot use this folder: its name has characters that are outside this "
                 "system's code page.\r\rRename the folder, or choose one whose name has none "
                 "of them.",
                 forms::MsgBoxButtons::OK, "Locate Carmageddon 2", forms::MsgBoxResult::OK);
    WidgetOf(*Dialog.cmdOK)->click();
    EXPECT_TRUE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, "");
#else
    // The file system's own bytes name it.
    WidgetOf(*Dialog.cmdOK)->click();
    EXPECT_FALSE(Dialog.IsOpen());
    EXPECT_EQ(State.GamePath, folder.GamePath() + names.notHeld);
#endif
}

} // namespace
