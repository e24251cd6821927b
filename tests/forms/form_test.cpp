#include "forms/form.h"
#include "tests/forms/gui_helpers.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Form, LoadRunsOnceBeforeTheWindowIsFirstShown) {
    forms::Form form;
    std::vector<bool> visibleDuringLoad;
    QObject::connect(&form, &forms::Form::Load,
                     [&] { visibleDuringLoad.push_back(form.isVisible()); });
    EXPECT_TRUE(form.Show());
    EXPECT_TRUE(form.isVisible());
    form.hide();
    EXPECT_TRUE(form.Show());
    EXPECT_EQ(visibleDuringLoad, std::vector<bool>{false});
    form.Close();
    EXPECT_FALSE(form.IsOpen());
}

TEST(Form, AWindowClosedDuringLoadIsNeverShown) {
    forms::Form form;
    QObject::connect(&form, &forms::Form::Load, [&] { form.Close(); });
    EXPECT_FALSE(form.Show());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.IsOpen());
    EXPECT_FALSE(form.Show()) << "nor later";
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, ShowModalReturnsOnlyOnceTheWindowHasClosed) {
    forms::Form form;
    bool closedFromInside = false;
    QTimer::singleShot(0, [&] {
        closedFromInside = form.isVisible();
        form.Close();
    });
    form.ShowModal();
    EXPECT_TRUE(closedFromInside);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.IsOpen());
}

TEST(Form, TheClientAreaHasItsSizeInTwipsBelowTheMenuBar) {
    forms::Form form;
    form.SetClientSize(11670, 7620);
    forms::Menu* menu = form.AddMenu("Edit");
    forms::MenuItem* item = menu->AddItem("Remove Saved Game");
    form.Show();
    EXPECT_EQ(form.Client()->size(), QSize(778, 508));
    EXPECT_GT(form.Client()->y(), 0) << "the menu bar lies above the client area";
    EXPECT_EQ(item->text(), QStringLiteral("Remove Saved Game"));
    QSignalSpy clicks(item, &forms::MenuItem::Click);
    item->trigger();
    EXPECT_EQ(clicks.count(), 1);
    form.Close();
}

using gui_testing::RunProgramWithWatchdog;

TEST(Form, TheProgramEndsWhenItsLastWindowHasClosed) {
    forms::Form first;
    forms::Form second;
    first.Show();
    second.Show();
    bool runningAfterFirst = false;
    QTimer::singleShot(0, [&] {
        first.Close();
        QTimer::singleShot(0, [&] {
            runningAfterFirst = true;
            second.close(); // as the title bar's close button does
        });
    });
    EXPECT_EQ(RunProgramWithWatchdog(), 0);
    EXPECT_TRUE(runningAfterFirst);
}

TEST(Form, AProgramWhoseWindowClosedDuringLoadEndsAtOnce) {
    forms::Form form;
    QObject::connect(&form, &forms::Form::Load, [&] { form.Close(); });
    EXPECT_FALSE(form.Show());
    EXPECT_EQ(RunProgramWithWatchdog(), 0);
}

} // namespace
