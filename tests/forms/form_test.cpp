/*
 * Tests a Form's life cycle and its menu bar. Load runs once, before the first show, and closing
 * from it cancels the show; ShowModal blocks until the window closes; the client size is given in
 * twips and lies below the menu bar. Other tests cover the menu bar's overflow icon, entering the
 * menu bar with F10, and the end of RunProgram once the last window closes. Zero-delay timers act
 * from inside the event loops that ShowModal and RunProgram run.
 */
#include "forms/form.h"
#include "forms/text_box.h"
#include "forms/widget_access.h"
#include "tests/forms/gui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using forms::WidgetOf;

TEST(Form, LoadRunsOnceBeforeTheWindowIsFirstShown) {
    forms::Form form;
    std::vector<bool> visibleDuringLoad;
    QObject::connect(&form, &forms::Form::Load,
                     [&] { visibleDuringLoad.push_back(WidgetOf(form)->isVisible()); });
    EXPECT_TRUE(form.Show());
    EXPECT_TRUE(WidgetOf(form)->isVisible());
    WidgetOf(form)->hide();
    // Hiding and showing again must not raise Load a second time.
    EXPECT_TRUE(form.Show());
    EXPECT_EQ(visibleDuringLoad, std::vector<bool>{false});
    form.Close();
    EXPECT_FALSE(form.IsOpen());
}

TEST(Form, AWindowClosedDuringLoadIsNeverShown) {
    forms::Form form;
    // Closing from Load makes Show return false.
    QObject::connect(&form, &forms::Form::Load, [&] { form.Close(); });
    EXPECT_FALSE(form.Show());
    EXPECT_FALSE(WidgetOf(form)->isVisible());
    EXPECT_FALSE(form.IsOpen());
    EXPECT_FALSE(form.Show()) << "nor later";
    EXPECT_FALSE(WidgetOf(form)->isVisible());
}

TEST(Form, ShowModalReturnsOnlyOnceTheWindowHasClosed) {
    forms::Form form;
    bool closedFromInside = false;
    // The zero-delay timer fires inside ShowModal's loop, so it sees the window open and closes it
    // from there.
    QTimer::singleShot(0, [&] {
        closedFromInside = WidgetOf(form)->isVisible();
        form.Close();
    });
    form.ShowModal();
    EXPECT_TRUE(closedFromInside);
    EXPECT_FALSE(WidgetOf(form)->isVisible());
    EXPECT_FALSE(form.IsOpen());
}

TEST(Form, TheClientAreaHasItsSizeInTwipsBelowTheMenuBar) {
    forms::Form form;
    // At 15 twips a pixel, 11670 by 7620 twips gives 778 by 508 pixels.
    form.SetClientSize(11670, 7620);
    forms::Menu* menu = form.AddMenu("Edit");
    forms::MenuItem* item = menu->AddItem("Remove Saved Game");
    form.Show();
    EXPECT_EQ(forms::ClientOf(form)->size(), QSize(778, 508));
    EXPECT_GT(forms::ClientOf(form)->y(), 0) << "the menu bar lies above the client area";
    EXPECT_EQ(item->Caption(), "Remove Saved Game");
    QSignalSpy clicks(item, &forms::MenuItem::Click);
    // Triggering the QAction, as choosing it from the menu does, raises Click once.
    forms::ActionOf(*item)->trigger();
    EXPECT_EQ(clicks.count(), 1);
    form.Close();
}

// The menu bar's overflow button, shown when the menus do not fit beside one another,
// bears the style's icon, drawn as the style draws it (the icon is read only then).
TEST(Form, TheMenuBarsOverflowButtonShowsTheStylesIcon) {
    forms::Form form;
    form.SetClientSize(600, 600); // 40 pixels: too narrow for the menus
    for (const char* caption : {"Edit", "View", "Options", "Window", "Help"})
        form.AddMenu(caption)->AddItem("Item");
    ASSERT_TRUE(form.Show());
    auto* overflow =
        WidgetOf(form)->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    ASSERT_TRUE(overflow->isVisible());

    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    // Under a proxy style the icon is asked of its base style.
    const QStyle* style = proxy ? proxy->baseStyle() : QApplication::style();
    const QIcon expected = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr,
                                               overflow->parentWidget());
    // Rendered at the button's icon size, so the pixels are compared rather than QIcon objects.
    const QImage expectedPixels = expected.pixmap(overflow->iconSize()).toImage();
    ASSERT_FALSE(expectedPixels.isNull());
    EXPECT_EQ(overflow->icon().pixmap(overflow->iconSize()).toImage(), expectedPixels);
    const QImage drawn = overflow->grab().toImage();
    overflow->setIcon(expected);
    // The button grabbed before and after it is given the style's icon must draw alike.
    EXPECT_EQ(drawn, overflow->grab().toImage());
    form.Close();
}

using gui_testing::RunProgramWithWatchdog;

// As in Windows programs: F10 highlights the first menu as a lone Alt does, Down opens
// it, and F10 again leaves the menu bar for the control that had the focus.
TEST(Form, F10EntersTheMenuBarAsALoneAltDoes) {
    forms::Form form;
    form.SetClientSize(3000, 1500);
    forms::MenuItem* item = form.AddMenu("Edit")->AddItem("Create");
    auto* box = new forms::TextBox(form.Client(), {120, 120, 1500, 375});
    form.SetTabOrder({box});
    ASSERT_TRUE(form.Show());
    QWidget* window = forms::WidgetOf(form);
    window->activateWindow();
    // Key focus goes only to an active window; the text box, first in tab order, must then hold
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QLineEdit* edit = forms::WidgetOf(*box);
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // F10 moves focus to the bar and highlights Edit without opening it.
    QTest::keyClick(edit, Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), bar);
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "highlighted, not yet open";

    // A second F10 gives focus back to the text box.
    QTest::keyClick(bar, Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), edit);

    QTest::keyClick(edit, Qt::Key_F10);
    // Entering again and pressing Down opens the Edit menu as a popup.
    QTest::keyClick(bar, Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QSignalSpy clicks(item, &forms::MenuItem::Click);
    // Return chooses the highlighted first item, Create.
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    form.Close();
}

TEST(Form, TheProgramEndsWhenItsLastWindowHasClosed) {
    forms::Form first;
    forms::Form second;
    first.Show();
    second.Show();
    bool runningAfterFirst = false;
    // Nested timers: the first window closes inside RunProgram's loop, and the inner timer proves
    // the loop still runs before the second window closes.
    QTimer::singleShot(0, [&] {
        first.Close();
        QTimer::singleShot(0, [&] {
            runningAfterFirst = true;
            WidgetOf(second)->close(); // as the title bar's close button does
        });
    });
    // 0 is a normal end; 99 would come from the watchdog.
    EXPECT_EQ(RunProgramWithWatchdog(), 0);
    EXPECT_TRUE(runningAfterFirst);
}

TEST(Form, AProgramWhoseWindowClosedDuringLoadEndsAtOnce) {
    forms::Form form;
    QObject::connect(&form, &forms::Form::Load, [&] { form.Close(); });
    EXPECT_FALSE(form.Show());
    // The program must end even though no window was ever shown.
    EXPECT_EQ(RunProgramWithWatchdog(), 0);
}

} // namespace
