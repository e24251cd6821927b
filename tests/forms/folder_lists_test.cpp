/*
 * Checks the folder list and the drive list against a temporary folder tree. Each FolderListTest
 * makes games/ with a hidden folder, two folders whose names differ in case, a nested folder and a
 * plain file. It then drives the list through SetPath, mouse clicks and the Return key, checking
 * Path, the Change and Click signals, and the entries shown. Helpers give the same folder in the
 * program's backslash form (ProgramFolder) and in Qt's slash form (Toolkit), and read entries
 * without their indent. The drive tests check which root DriveListBox selects for a path, and that
 * only a choice in the combo box raises Change.
 */
#include "forms/dir_list_box.h"
#include "forms/drive_list_box.h"
#include "forms/folder_path.h"
#include "forms/widget_access.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

// A folder of the temporary folder in the program's form, without a trailing backslash.
std::string ProgramFolder(const TempFolder& folder, const std::string& relative = "") {
    const std::string path = folder.GamePath() + relative;
    // With an empty relative part the result is GamePath() alone; a trailing backslash is cut so
    // the string compares equal to DirListBox::Path(), which the tests expect without one.
    return path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
}

QString Toolkit(const TempFolder& folder, const std::string& relative = "") {
    // std::filesystem joins with the native separator, and QDir::cleanPath turns that into slashes
    // and drops redundant parts, so the result compares with what QDir returns.
    return QDir::cleanPath(QString::fromStdString((folder.path() / relative).string()));
}

// The entries of the list without their indent.
QStringList Entries(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text().trimmed();
    return texts;
}

int Indent(const QListWidgetItem& item) {
    const QString text = item.text();
    // Counts the whitespace that trimmed() drops; an entry shown as "    alpha" gives 4.
    return static_cast<int>(text.size() - text.trimmed().size());
}

// The match is exact and case-sensitive on the trimmed text; the first match wins, and nullptr
// comes back when none matches.
QListWidgetItem* Entry(const QListWidget& list, const QString& name) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text().trimmed() == name)
            return list.item(i);
    }
    return nullptr;
}

class FolderListTest : public ::testing::Test {
protected:
    FolderListTest() {
        // create_directories also makes missing parents, so "games/alpha/deep" would work in any
        // order; ".hidden" checks that hidden folders are listed, and "Beta" against "alpha"
        // checks that sorting ignores case.
        for (const char* name : {"games/Beta", "games/alpha", "games/.hidden", "games/alpha/deep"})
            std::filesystem::create_directories(folder.path() / name);
        // A file, which must not be listed and which serves below as a path that is no folder.
        folder.Write("games/readme.txt", "not a folder");
    }

    TempFolder folder;
    QWidget window;
    // The window is the parent and owns the list; members are built in declaration order, so
    // folder and window exist before the list and widget is read after it.
    forms::DirListBox* list = new forms::DirListBox(&window, {0, 0, 3135, 2565});
    QListWidget* widget = forms::WidgetOf(*list);
};

TEST_F(FolderListTest, StartsOnTheCurrentFolder) {
    // The list starts on the process's working directory, converted to the program's form.
    EXPECT_EQ(list->Path(), forms::ProgramPath(QDir::cleanPath(QDir::currentPath())));
}

TEST_F(FolderListTest, ShowsTheFoldersAlongThePathThenTheFoldersInIt) {
    QSignalSpy changes(list, &forms::DirListBox::Change);
    ASSERT_TRUE(list->SetPath(ProgramFolder(folder, "games")));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list->Path(), ProgramFolder(folder, "games"));

    QStringList along;
    QDir dir(Toolkit(folder, "games"));
    // Prepends each name while cdUp succeeds, giving root to games; at the root dirName is empty
    // (for example "", "tmp", "x", "games"), so the first entry is replaced below by the root as
    // ShownPath shows it.
    do
        along.prepend(dir.dirName());
    while (dir.cdUp());
    along.first() = forms::ShownPath(dir.absolutePath());
    const QStringList expected =
        along +
        QStringList{QStringLiteral(".hidden"), QStringLiteral("alpha"), QStringLiteral("Beta")};
    EXPECT_EQ(Entries(*widget), expected) << "files are not listed; names sort without case";
    // The marked row is the last folder along the path, games itself.
    EXPECT_EQ(widget->currentRow(), along.size() - 1) << "the current folder is marked";
    const int last = static_cast<int>(along.size()) - 1;
    // The first folder inside games is indented further than games.
    EXPECT_GT(Indent(*widget->item(last + 1)), Indent(*widget->item(last)))
        << "the folders in it stand further in";

    // Setting the same path still succeeds but raises no second Change.
    EXPECT_TRUE(list->SetPath(ProgramFolder(folder, "games")));
    EXPECT_EQ(changes.count(), 1) << "the same path is no change";
}

TEST_F(FolderListTest, AFolderThatCannotBeReadLeavesTheListAsItWas) {
    ASSERT_TRUE(list->SetPath(ProgramFolder(folder, "games")));
    const QStringList before = Entries(*widget);
    QSignalSpy changes(list, &forms::DirListBox::Change);
    // A folder that does not exist, a file and an empty string: each SetPath fails, and Path stays
    // on games.
    for (const std::string& path : {ProgramFolder(folder, "vanished"),
                                    ProgramFolder(folder, "games\\readme.txt"), std::string()}) {
        EXPECT_FALSE(list->SetPath(path)) << path;
        EXPECT_EQ(list->Path(), ProgramFolder(folder, "games"));
    }
    EXPECT_EQ(Entries(*widget), before);
    // Not even a failed attempt raises Change.
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(FolderListTest, AClickKeepsThePathAndADoubleClickOrEnterMovesIntoTheEntry) {
    ASSERT_TRUE(list->SetPath(ProgramFolder(folder, "games")));
    // Shown so the viewport has a geometry and receives mouse events.
    window.show();
    QSignalSpy clicks(list, &forms::DirListBox::Click);
    QSignalSpy changes(list, &forms::DirListBox::Change);

    QListWidgetItem* alpha = Entry(*widget, QStringLiteral("alpha"));
    ASSERT_NE(alpha, nullptr);
    // Both clicks land on the centre of alpha's row.
    const QPoint at = widget->visualItemRect(alpha).center();
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(list->Path(), ProgramFolder(folder, "games"));

    // A double click moves into alpha, whose own folder deep becomes the last entry.
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list->Path(), ProgramFolder(folder, "games\\alpha"));
    EXPECT_EQ(Entries(*widget).last(), QStringLiteral("deep"));

    // games is now a folder along the path above the current one; Return on it moves up.
    widget->setCurrentItem(Entry(*widget, QStringLiteral("games")));
    QTest::keyClick(widget, Qt::Key_Return);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list->Path(), ProgramFolder(folder, "games")) << "a folder along the path moves up";
}

TEST(DriveList, StartsOnTheDriveOfTheCurrentFolder) {
    QWidget window;
    auto* drives = new forms::DriveListBox(&window, {0, 0, 3135, 315});
    const QComboBox* list = forms::WidgetOf(*drives);
    ASSERT_GT(list->count(), 0);
    // The selected drive in Qt's form must begin the current folder.
    const QString root = forms::ToolkitPath(drives->Drive());
    const QString current = QDir::cleanPath(QDir::currentPath());
    EXPECT_TRUE(current.startsWith(root)) << drives->Drive();
    for (int i = 0; i < list->count(); ++i) {
        const QString other = list->itemData(i).toString();
        // The added slash keeps "/mnt/usbx" from counting as under "/mnt/usb"; the check fails
        // only for a longer root that also holds the current folder, so the selected root is the
        // deepest one.
        EXPECT_FALSE(current.startsWith(other + QLatin1Char('/')) && other.size() > root.size())
            << "a drive nearer to the current folder: " << other.toStdString();
    }
}

TEST(DriveList, ChoosingADriveRaisesChangeButSelectingTheDriveOfAPathDoesNot) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "mnt/usb/games");
    QWidget window;
    auto* drives = new forms::DriveListBox(&window, {0, 0, 3135, 315});
    // Three nested roots in Qt's form replace the machine's drives.
    drives->SetDrives({QStringLiteral("/"), Toolkit(folder, "mnt"), Toolkit(folder, "mnt/usb")});
    QSignalSpy changes(drives, &forms::DriveListBox::Change);

    // Both mnt and mnt/usb hold the path; the longer one is selected.
    drives->SelectDriveHolding(ProgramFolder(folder, "mnt\\usb\\games"));
    EXPECT_EQ(drives->Drive(), ProgramFolder(folder, "mnt\\usb")) << "the nearest root wins";
    drives->SelectDriveHolding(ProgramFolder(folder, "mnt\\usbx"));
    EXPECT_EQ(drives->Drive(), ProgramFolder(folder, "mnt")) << "a longer name is no folder below";
    // The program's form of "/".
    drives->SelectDriveHolding("\\");
    EXPECT_EQ(drives->Drive(), "\\");
    // None of the three selections raised Change.
    EXPECT_EQ(changes.count(), 0);

    // Index 2 is mnt/usb; setting the combo box directly, as a user's choice does, raises Change.
    forms::WidgetOf(*drives)->setCurrentIndex(2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(drives->Drive(), ProgramFolder(folder, "mnt\\usb"));
}

} // namespace
