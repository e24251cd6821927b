/*
 * Checks the editor's main window as MainWindowTest builds it: where each control lies, what each
 * starts with, how Apply and focus react, the tab order, the picture sizes and the colours of a
 * rendered record. Places are written in twips and turned into pixels through TwipsRect::ToPixels,
 * so each expectation and the form use the same conversion. Most tests act through fixture helpers
 * such as ListOpponents, ShowRecord and ApplyEnabled. They reach the Qt widget behind a form
 * control with WidgetOf. The focus test shows the window and waits until it is active, so it needs
 * a display that can activate windows.
 */
#include "assets/pictures.h"
#include "editor/main_window_colors.h"
#include "forms/widget_access.h"
#include "tests/editor/main_window_fixture.h"
#include "tests/forms/gui_helpers.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace editor_testing {
namespace {

using forms::TwipsRect;
using forms::WidgetOf;

// Uses the same ToPixels the form uses, so these comparisons hold whatever that conversion is;
// only the render test below divides by 15 by hand.
QRect Pixels(const TwipsRect& place) {
    return place.ToPixels();
}

// Colours as #rrggbb, so that a failure reads well.
std::string Name(const QColor& color) {
    return color.name().toStdString();
}

TEST_F(MainWindowTest, EveryControlLiesAtItsPlace) {
    struct Placed {
        const forms::Control* control;
        TwipsRect place;
    };
    // Each entry is left, top, width and height in twips; QWidget::geometry is relative to the
    // parent, so Label2, Label3 and Label4 can share one rectangle inside different frames.
    const Placed placed[] = {
        {Form.btnDownSkill(), {11280, 1620, 315, 315}},
        {Form.btnDownMission(), {11280, 1020, 315, 315}},
        {Form.btnUpSkill(), {6120, 1620, 315, 315}},
        {Form.btnUpMission(), {6120, 1020, 315, 315}},
        {Form.DownButton(), {5460, 2040, 555, 315}},
        {Form.UpButton(), {3420, 2040, 555, 315}},
        {Form.frmOffence(), {360, 5340, 2685, 1245}},
        {Form.Label3(), {120, 60, 2415, 255}},
        {Form.Image4(), {0, 0, 2685, 1275}},
        {Form.frmPower(), {360, 3840, 2685, 1245}},
        {Form.Label2(), {120, 60, 2415, 255}},
        {Form.Image3(), {0, 0, 2685, 1275}},
        {Form.frmArmor(), {360, 2340, 2685, 1245}},
        {Form.Label4(), {120, 60, 2415, 255}},
        {Form.Image2(), {0, 0, 2685, 1275}},
        {Form.txtMoney(), {9000, 420, 2295, 435}},
        {Form.txtUserName(), {6480, 420, 2295, 435}},
        {Form.cmdDefault(), {1260, 7140, 855, 375}},
        {Form.cmdApply(), {2220, 7140, 855, 375}},
        {Form.cmdDone(), {120, 7140, 975, 375}},
        {Form.OpponentCarsFrame(), {3180, 2460, 8475, 5175}},
        {Form.SavedGameFrame(), {60, 420, 6075, 1620}},
        {Form.Image1(), {0, 0, 6075, 1605}},
        {Form.lblMission(), {6480, 1080, 4755, 315}},
        {Form.Image5(), {6120, 1020, 5475, 315}},
        {Form.lblSkill(), {6480, 1620, 4755, 315}},
    };
    for (const Placed& p : placed)
        EXPECT_EQ(WidgetOf(*p.control)->geometry(), Pixels(p.place))
            << p.control->metaObject()->className();

    // Each level set has boxes 1 to 30 in three rows of ten, 240 twips apart; box 13 has (13-1)%10
    // = 2 and (13-1)/10 = 1, so it lies at 600, 660. Index 0 exists but stays hidden.
    for (auto* set : {&Form.ArmorBox(), &Form.PowerBox(), &Form.OffenceBox()}) {
        for (int i = 1; i <= 30; ++i) {
            const TwipsRect place{120 + 240 * ((i - 1) % 10), 420 + 240 * ((i - 1) / 10), 255, 255};
            EXPECT_EQ(WidgetOf(*(*set)(i))->geometry(), Pixels(place)) << i;
        }
        EXPECT_FALSE((*set)(0)->Visible());
    }
    // The 80 car boxes fill four columns of 20, 2040 twips apart; box 25 is column 1, row 5, at
    // 2280, 1440, and boxes 60 to 79 in the last column are 1935 twips wide instead of 2295.
    for (int i = 0; i < 80; ++i) {
        const TwipsRect place{240 + 2040 * (i / 20), 240 + 240 * (i % 20), i < 60 ? 2295 : 1935,
                              195};
        EXPECT_EQ(WidgetOf(*Form.chkOpponentsCar(i))->geometry(), Pixels(place)) << i;
        EXPECT_EQ(WidgetOf(*Form.chkOpponentsCar(i))->parentWidget(),
                  WidgetOf(*Form.OpponentCarsFrame()));
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(WidgetOf(*Form.SavedGame(k))->geometry(),
                  Pixels({180, 120 + 240 * (k - 1), 5775, 255}));
    // The render test expects the grabbed image to have this same client size.
    EXPECT_EQ(forms::ClientOf(Window)->size(), QSize(778, 508));
}

TEST_F(MainWindowTest, TheWindowStartsAsItsTableSays) {
    EXPECT_EQ(Window.Caption(), "Velkaro");
    EXPECT_FALSE(WidgetOf(Window)->windowIcon().isNull());
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(Form.txtMoney()->Text(), "0000000000");
    EXPECT_EQ(Form.txtMoney()->MaxLength(), 10);
    EXPECT_EQ(Form.txtUserName()->Text(), "WWWWWWWW");
    EXPECT_EQ(Form.txtUserName()->MaxLength(), 8);
    EXPECT_EQ(Form.Label4()->Caption(), "Armor");
    EXPECT_EQ(Form.Label2()->Caption(), "Power");
    EXPECT_EQ(Form.Label3()->Caption(), "Offence");
    EXPECT_EQ(Form.cmdDone()->Caption(), "Done");
    // Both step labels start with the placeholder caption Label1.
    EXPECT_EQ(Form.lblMission()->Caption(), "Label1");
    EXPECT_EQ(Form.lblSkill()->Caption(), "Label1");
    EXPECT_EQ(Form.SavedGame(1)->ForeColor(), editor::colors::LightOrange());
    EXPECT_EQ(Form.SavedGame(2)->ForeColor(), editor::colors::Orange());
    EXPECT_FALSE(Form.SavedGame(0)->Visible());
    for (int i = 0; i < 80; ++i)
        EXPECT_FALSE(Form.chkOpponentsCar(i)->Visible()) << i;
    EXPECT_FALSE(Form.RecordLoaded());
    EXPECT_FALSE(Form.RecordChanged());
    EXPECT_EQ(Form.MissionNumber(), 0);
    EXPECT_EQ(Form.SkillLevel(), 0);

    // The window must have exactly one menu, Edit, holding two items. The first is checked to be
    // the action behind mnuNewSave, the second only by its text.
    const auto menus = WidgetOf(Window)->findChild<QMenuBar*>()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("Edit"));
    const auto items = menus[0]->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], forms::ActionOf(*Form.mnuNewSave()));
    EXPECT_EQ(items[0]->text(), QStringLiteral("Create as New Saved Game"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Remove Saved Game"));
}

// MarkChanged does nothing until RecordLoaded is set, and calling it twice gives the same result
// as once.
TEST_F(MainWindowTest, MarkChangedCountsOnlyWhileARecordIsLoaded) {
    Form.MarkChanged();
    EXPECT_FALSE(Form.RecordChanged());
    EXPECT_FALSE(ApplyEnabled());
    Form.RecordLoaded() = true;
    Form.MarkChanged();
    Form.MarkChanged();
    EXPECT_TRUE(Form.RecordChanged());
    EXPECT_TRUE(ApplyEnabled());
}

// An assigned text longer than MaxLength is kept whole. Typing then adds nothing, because the box
// already holds 11 characters. After clearing, typed input stops at ten, so 123456789012 leaves
// 1234567890.
TEST_F(MainWindowTest, TheMoneyBoxShowsALongerAssignedTextWholeButTakesTenTypedCharacters) {
    Form.txtMoney()->SetText("-2147483648");
    EXPECT_EQ(Form.txtMoney()->Text(), "-2147483648");
    // end(false) moves the cursor to the end without selecting, so the typed 5 would be appended
    // rather than replace a selection.
    WidgetOf(*Form.txtMoney())->end(false);
    QTest::keyClicks(WidgetOf(*Form.txtMoney()), QStringLiteral("5"));
    EXPECT_EQ(Form.txtMoney()->Text(), "-2147483648");
    Form.txtMoney()->SetText("");
    QTest::keyClicks(WidgetOf(*Form.txtMoney()), QStringLiteral("123456789012"));
    EXPECT_EQ(Form.txtMoney()->Text(), "1234567890");
}

// The eight buttons listed below take focus from the pointer at any time; cmdApply is the ninth
// and does so only once it is enabled.
TEST_F(MainWindowTest, FocusFollowsThePointerOverTheNineButtonsOnlyWhileEnabled) {
    // The window's start has tests of its own; here the window opens as it was created.
    QObject::disconnect(&Window, &forms::Form::Load, nullptr, nullptr);
    ASSERT_TRUE(Window.Show());
    WidgetOf(Window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window)));
    // Focus starts in the name box with typed text, so each move shows that the pointer takes
    // focus away and leaves the text alone.
    Form.txtUserName()->SetFocus();
    Form.txtUserName()->SetText("");
    QTest::keyClicks(WidgetOf(*Form.txtUserName()), QStringLiteral("Max"));
    ASSERT_TRUE(WidgetOf(*Form.txtUserName())->hasFocus());

    forms::CommandButton* const followers[] = {
        Form.cmdDone(),    Form.cmdDefault(),   Form.UpButton(),     Form.DownButton(),
        Form.btnUpSkill(), Form.btnUpMission(), Form.btnDownSkill(), Form.btnDownMission(),
    };
    for (forms::CommandButton* button : followers) {
        QPushButton* widget = WidgetOf(*button);
        QTest::mouseMove(widget);
        EXPECT_TRUE(widget->hasFocus()) << widget->geometry().x() << "," << widget->geometry().y();
    }
    EXPECT_EQ(Form.txtUserName()->Text(), "Max") << "the typed text stays";

    QTest::mouseMove(WidgetOf(*Form.cmdApply()));
    EXPECT_FALSE(WidgetOf(*Form.cmdApply())->hasFocus()) << "a disabled button takes no focus";
    // The refused move leaves focus on the last follower, btnDownMission.
    EXPECT_TRUE(WidgetOf(*Form.btnDownMission())->hasFocus());
    QTest::mouseMove(WidgetOf(*Form.txtMoney()));
    EXPECT_TRUE(WidgetOf(*Form.btnDownMission())->hasFocus()) << "other controls move no focus";

    // A loaded record plus MarkChanged enables cmdApply, and from then on the pointer gives it
    // focus too.
    Form.RecordLoaded() = true;
    Form.MarkChanged();
    QTest::mouseMove(WidgetOf(*Form.cmdApply()));
    EXPECT_TRUE(WidgetOf(*Form.cmdApply())->hasFocus());
    Window.Close();
}

TEST_F(MainWindowTest, TheTabOrderRunsFromTheCarsToTheStepButtons) {
    std::vector<const forms::Control*> expected;
    for (int i = 0; i < 80; ++i)
        expected.push_back(Form.chkOpponentsCar(i));
    expected.insert(expected.end(), {Form.cmdDone(), Form.cmdApply(), Form.cmdDefault(),
                                     Form.txtUserName(), Form.txtMoney()});
    for (int k = 30; k >= 1; --k)
        expected.push_back(Form.ArmorBox(k));
    for (int k = 30; k >= 1; --k)
        expected.push_back(Form.PowerBox(k));
    // Unlike the strictly descending armour and power sets, the expected offence order puts 29 to
    // 26 ahead of 30.
    for (int k : {29, 28, 27, 26, 30, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,
                  15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1})
        expected.push_back(Form.OffenceBox(k));
    expected.insert(expected.end(),
                    {Form.UpButton(), Form.DownButton(), Form.btnUpMission(), Form.btnUpSkill(),
                     Form.btnDownMission(), Form.btnDownSkill()});

    std::vector<QWidget*> widgets;
    for (const forms::Control* control : expected)
        widgets.push_back(WidgetOf(*control));
    // The order TabOrderOf finds for the listed widgets must equal the list itself.
    EXPECT_EQ(gui_testing::TabOrderOf(widgets), widgets);
}

TEST_F(MainWindowTest, ThePicturesHaveTheirSizes) {
    struct Case {
        assets::Picture picture;
        QSize size;
    };
    const Case cases[] = {
        {assets::Picture::AppIcon, {48, 48}},         {assets::Picture::PanelTexture, {256, 256}},
        {assets::Picture::ListTexture, {256, 256}},   {assets::Picture::StepUpPicture, {15, 15}},
        {assets::Picture::StepDownPicture, {15, 15}}, {assets::Picture::ListUpPicture, {30, 15}},
        {assets::Picture::ListDownPicture, {30, 15}},
    };
    // The failure message prints the enum value, so a wrong size names its picture.
    for (const Case& c : cases)
        EXPECT_EQ(assets::LoadPicture(c.picture).size(), c.size) << static_cast<int>(c.picture);
}

// With armour level 5 and maximum 12, the expectations want box 3 (within the level) yellow, boxes
// 10 and 12 (past the level, up to the maximum) blue, and box 20 (past the maximum) dark green.
TEST_F(MainWindowTest, TheRenderedWindowShowsTheLevelsAtTheirPlaces) {
    ListOpponents(80);
    ShowRecord(testing_support::MakeRawRecord(5).ArmorLevel(5).ArmorMax(12).Skill(1).Record());

    const testing_support::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "window.png").string());
    // The client area is grabbed, saved as PNG in a temporary folder and read back, so the colours
    // checked are those of the saved image.
    ASSERT_TRUE(forms::ClientOf(Window)->grab().save(file, "PNG"));
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(778, 508));

    // The centre of armour box k, in pixels of the client area.
    auto armorBox = [](int k) {
        // Frame left 360 plus the box offset plus 127 (about half the 255-twip box), divided by
        // 15. Box 3 gives (360+120+480+127)/15 = 72 and (2340+420+127)/15 = 192.
        return QPoint((360 + 120 + 240 * ((k - 1) % 10) + 127) / 15,
                      (2340 + 420 + 240 * ((k - 1) / 10) + 127) / 15);
    };
    EXPECT_EQ(Name(image.pixelColor(armorBox(3))), Name(editor::colors::LevelYellow()));
    EXPECT_EQ(Name(image.pixelColor(armorBox(10))), Name(editor::colors::MaximumBlue()));
    EXPECT_EQ(Name(image.pixelColor(armorBox(12))), Name(editor::colors::MaximumBlue()));
    EXPECT_EQ(Name(image.pixelColor(armorBox(20))), Name(editor::colors::DarkGreen()));
    // Between the panels and the cars' frame, and inside that frame: black.
    EXPECT_EQ(Name(image.pixelColor(207, 266)), Name(editor::colors::Black()));
    EXPECT_EQ(Name(image.pixelColor(700, 172)), Name(editor::colors::Black()));
    // The first car's box, past its name and short of the second column: orange.
    EXPECT_EQ(Name(image.pixelColor((3180 + 2280) / 15 - 3, (2460 + 240 + 97) / 15)),
              Name(editor::colors::Orange()));
    // The far end of the skill line, past its caption: olive.
    EXPECT_EQ(Name(image.pixelColor((6480 + 4755) / 15 - 3, 1680 / 15)),
              Name(editor::colors::Olive()));
}

} // namespace
} // namespace editor_testing
