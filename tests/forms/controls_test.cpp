/*
 * Drives the forms controls through real Qt mouse and key events and reads back what they raise
 * and show. Control positions and sizes are given in twips, and the expected numbers assume 15
 * twips to a pixel. A 255-twip side, for example, becomes 17 pixels. The tests cover button codes
 * and Shift state in mouse events, picture and colour drawing, disabled controls, check box
 * toggling and its tick guard, and how captions are shown.
 */
#include "forms/check_box.h"
#include "forms/command_button.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/mouse.h"
#include "forms/picture_box.h"
#include "forms/widget_access.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using forms::WidgetOf;

// Pairs each Qt mouse button with the code the controls report for it, so a test can press by one
// and check the other.
struct Press {
    Qt::MouseButton qtButton;
    int code;
};
const Press Presses[] = {
    {Qt::LeftButton, forms::LeftButton},
    {Qt::RightButton, forms::RightButton},
    {Qt::MiddleButton, forms::MiddleButton},
};

// Each test makes its controls on this window, which is destroyed at the end of the test.
class ControlsTest : public ::testing::Test {
protected:
    QWidget window;
};

TEST_F(ControlsTest, APictureBoxReportsTheButtonAndTheTwipsPosition) {
    auto* box = new forms::PictureBox(&window, {0, 0, 255, 255});
    QSignalSpy downs(box, &forms::PictureBox::MouseDown);
    for (const Press& press : Presses)
        QTest::mousePress(WidgetOf(*box), press.qtButton, Qt::ShiftModifier, QPoint(4, 6));
    ASSERT_EQ(downs.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(downs.at(i).at(0).toInt(), Presses[i].code);
        EXPECT_EQ(downs.at(i).at(1).toInt(), 1) << "Shift";
    }
    // The press is at pixel (4, 6), which gives 4 * 15 = 60 and 6 * 15 = 90 twips.
    EXPECT_FLOAT_EQ(downs.at(0).at(2).toFloat(), 60);
    EXPECT_FLOAT_EQ(downs.at(0).at(3).toFloat(), 90);
}

// A picture stretched in advance to an image's size is shown as it is, and the picture
// itself (costly to read) is not even asked for; at any other size the image stretches
// the picture.
TEST_F(ControlsTest, AnImageAsksForItsPictureOnlyWhenNoneStretchedInAdvanceFitsItsSize) {
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    QPixmap ready(20, 10);
    ready.fill(Qt::blue);
    int askedByFitting = 0;
    int askedByOther = 0;
    // Builds a picture provider that counts its own calls, so the test can tell whether an image
    // read the costly picture.
    const auto counting = [&picture](int& asked) {
        return [&picture, &asked] {
            ++asked;
            return picture;
        };
    };
    // 300 by 150 twips is 20 by 10 pixels, the size of ready. The other image is 150 by 150 twips,
    // or 10 by 10 pixels, which matches no ready picture.
    auto* fitting = new forms::Image(&window, {0, 0, 300, 150});
    fitting->SetPicture(counting(askedByFitting), {ready});
    auto* other = new forms::Image(&window, {0, 300, 150, 150});
    other->SetPicture(counting(askedByOther), {ready});
    window.show();
    const auto shown = [](const forms::Image& image) {
        return qobject_cast<QLabel*>(WidgetOf(image))->pixmap();
    };
    // The same cache key shows that the ready pixmap itself is shown, with no rescaled copy.
    EXPECT_EQ(shown(*fitting).cacheKey(), ready.cacheKey());
    EXPECT_EQ(askedByFitting, 0);
    EXPECT_EQ(shown(*other).toImage(), forms::Stretch(picture, QSize(10, 10)).toImage());
    EXPECT_GT(askedByOther, 0);
    // Picture() still gives the original picture, not the ready one that is shown.
    EXPECT_EQ(fitting->Picture().cacheKey(), picture.cacheKey());
}

TEST_F(ControlsTest, APictureBoxShowsItsColourWithinABlackLineOnePixelWide) {
    auto* box = new forms::PictureBox(&window, {0, 0, 255, 180});
    const QColor yellow(255, 255, 0);
    box->SetBackColor(yellow);
    const QImage drawn = WidgetOf(*box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // 255 by 180 twips is 17 by 12 pixels. The expected image is a black frame one pixel wide
    // around a yellow inside of 15 by 10.
    ASSERT_EQ(drawn.size(), QSize(17, 12));
    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (int y = 1; y < expected.height() - 1; ++y) {
        for (int x = 1; x < expected.width() - 1; ++x)
            expected.setPixelColor(x, y, yellow);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(ControlsTest, ADisabledControlRaisesNoMouseEvent) {
    auto* box = new forms::PictureBox(&window, {0, 0, 255, 255});
    auto* check = new forms::CheckBox(&window, {0, 300, 1500, 195});
    auto* button = new forms::CommandButton(&window, {0, 600, 900, 375});
    QSignalSpy boxDowns(box, &forms::PictureBox::MouseDown);
    QSignalSpy checkDowns(check, &forms::CheckBox::MouseDown);
    QSignalSpy moves(button, &forms::CommandButton::MouseMove);
    QSignalSpy clicks(button, &forms::CommandButton::Click);
    for (forms::Control* control : std::initializer_list<forms::Control*>{box, check, button})
        control->SetEnabled(false);
    QTest::mousePress(WidgetOf(*box), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(*check), Qt::LeftButton);
    // The move is sent directly with no button held, which is the case where an enabled button
    // raises MouseMove.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3),
                     WidgetOf(*button)->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(WidgetOf(*button), &move);
    QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
    EXPECT_EQ(boxDowns.count(), 0);
    EXPECT_EQ(checkDowns.count(), 0);
    // The click on the disabled check box must not toggle it either.
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ControlsTest, ACheckBoxTogglesOnALeftClickAnywhereAndOnTheSpaceBar) {
    // 2295 twips is 153 pixels, far wider than the caption "Ann".
    auto* check = new forms::CheckBox(&window, {0, 0, 2295, 195});
    check->SetCaption("Ann");
    QSignalSpy downs(check, &forms::CheckBox::MouseDown);
    // Far to the right of the short caption, where the toolkit's own box ignores clicks.
    QTest::mouseClick(WidgetOf(*check), Qt::LeftButton, {},
                      QPoint(WidgetOf(*check)->width() - 2, 5));
    EXPECT_EQ(check->Value(), 1);
    // Right and middle clicks still raise MouseDown, but only the left button changes the value.
    QTest::mouseClick(WidgetOf(*check), Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(WidgetOf(*check), Qt::MiddleButton, {}, QPoint(3, 3));
    EXPECT_EQ(check->Value(), 1) << "only the left button toggles";
    ASSERT_EQ(downs.count(), 3);
    EXPECT_EQ(downs.at(0).at(0).toInt(), forms::LeftButton);
    EXPECT_EQ(downs.at(1).at(0).toInt(), forms::RightButton);
    EXPECT_EQ(downs.at(2).at(0).toInt(), forms::MiddleButton);

    // The space bar toggles the box back to 0 without any mouse event.
    QTest::keyClick(WidgetOf(*check), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(downs.count(), 3) << "the keyboard raises no MouseDown";
}

// The box is filled with its background colour and writes its caption in its text
// colour, in every state (active, inactive, disabled).
TEST_F(ControlsTest, ACheckBoxShowsItsColoursInEveryState) {
    auto* box = new forms::CheckBox(&window, {0, 0, 2295, 195});
    const QCheckBox& widget = *WidgetOf(*box);
    const auto expectColours = [&](const QColor& back, const QColor& fore) {
        EXPECT_EQ(box->ForeColor(), fore);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            EXPECT_EQ(widget.palette().color(group, QPalette::Window), back) << group;
            EXPECT_EQ(widget.palette().color(group, QPalette::WindowText), fore) << group;
            EXPECT_EQ(widget.palette().color(group, QPalette::ButtonText), fore) << group;
        }
    };
    const QColor orange(255, 128, 0), navy(0, 0, 128), green(0, 128, 0);
    box->SetColors(orange, navy);
    // The background is drawn only if the widget fills itself from the Window role, so both
    // settings are checked before the colours.
    EXPECT_TRUE(widget.autoFillBackground());
    EXPECT_EQ(widget.backgroundRole(), QPalette::Window);
    expectColours(orange, navy);
    box->SetForeColor(green);
    // Setting the colour the box already has must leave the palette as it was.
    box->SetForeColor(green); // a colour the box already has changes nothing
    expectColours(orange, green);
}

TEST_F(ControlsTest, ACheckBoxsTickGuardCanRefuseATickButNeverAnUntick) {
    auto* check = new forms::CheckBox(&window, {0, 0, 2295, 195});
    int asked = 0;
    check->SetTickGuard([&asked] {
        ++asked;
        return false;
    });
    // The guard is asked both on the click and on the space bar. It refuses each time, so the
    // value stays 0 and the guard has been asked twice.
    QTest::mouseClick(WidgetOf(*check), Qt::LeftButton);
    QTest::keyClick(WidgetOf(*check), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(asked, 2);
    check->SetValue(1); // the program's own ticks are not asked about
    // This click unticks the box. Unticking is never put to the guard, so the count stays at 2.
    QTest::mouseClick(WidgetOf(*check), Qt::LeftButton);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(asked, 2);
}

TEST_F(ControlsTest, ACheckBoxShowsItsCaptionWhole) {
    auto* check = new forms::CheckBox(&window, {0, 0, 2295, 195});
    check->SetCaption("Cat & Dog");
    EXPECT_EQ(check->Caption(), "Cat & Dog");
    // The ampersand is doubled in the widget so the toolkit shows it as written and makes no
    // access key of it; Caption() keeps the single one.
    EXPECT_EQ(WidgetOf(*check)->text(), QStringLiteral("Cat && Dog")) << "no access key";
}

TEST_F(ControlsTest, ALabelShowsMarkupAsTextAndRaisesClick) {
    auto* label = new forms::Label(&window, {0, 0, 1500, 255});
    label->SetCaption("<b>Max</b>");
    // The label shows its caption as plain text, so the markup appears as typed.
    EXPECT_EQ(WidgetOf(*label)->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->Caption(), "<b>Max</b>");
    QSignalSpy clicks(label, &forms::Label::Click);
    QTest::mouseClick(WidgetOf(*label), Qt::LeftButton);
    // A right click raises no Click, so the count stays at 1.
    QTest::mouseClick(WidgetOf(*label), Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

// A damaged saved game may hold control bytes in its texts: each shows as one
// visible character, the line stays one line, and the caption keeps its bytes.
TEST_F(ControlsTest, LabelsAndCheckBoxesShowControlBytesAsOneVisibleCharacterEach) {
    // The length is given explicitly, so the caption is exactly these 9 bytes.
    const std::string caption("Ma\nx\r\x01\t\x7F|", 9);
    // Each control byte appears as U+2400 plus its value, for example \n (0x0A) as U+240A, and DEL
    // appears as U+2421.
    const QString shown = QString::fromUtf8("Ma\u240Ax\u240D\u2401\u2409\u2421|");
    auto* label = new forms::Label(&window, {0, 0, 5775, 255});
    label->SetCaption(caption);
    EXPECT_EQ(WidgetOf(*label)->text(), shown);
    EXPECT_EQ(label->Caption(), caption);
    auto* check = new forms::CheckBox(&window, {0, 0, 2295, 195});
    check->SetCaption(caption);
    EXPECT_EQ(WidgetOf(*check)->text(), shown);
    EXPECT_EQ(check->Caption(), caption);

    // One line tall (a stand-in may come from another font, a little taller).
    EXPECT_LT(WidgetOf(*label)->sizeHint().height(), 2 * WidgetOf(*label)->fontMetrics().height());
}

TEST_F(ControlsTest, AButtonRaisesMouseMoveWithoutAPressedButtonAndClickFromTheKeyboard) {
    auto* button = new forms::CommandButton(&window, {0, 0, 900, 375});
    EXPECT_TRUE(WidgetOf(*button)->hasMouseTracking());
    QSignalSpy moves(button, &forms::CommandButton::MouseMove);
    QSignalSpy clicks(button, &forms::CommandButton::Click);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 3),
                     WidgetOf(*button)->mapToGlobal(QPointF(2, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(WidgetOf(*button), &move);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).toInt(), 0) << "no button held";
    // The move is at pixel x 2, which gives 30 twips. The first argument is 0 because no button is
    // held.
    EXPECT_FLOAT_EQ(moves.at(0).at(2).toFloat(), 30);
    QTest::keyClick(WidgetOf(*button), Qt::Key_Space);
    QTest::keyClick(WidgetOf(*button), Qt::Key_Return);
    QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
    // The space bar, the Return key and a left click each raise one Click.
    EXPECT_EQ(clicks.count(), 3);
}

} // namespace
