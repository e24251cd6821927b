// Where events reach handlers: a failure that escapes a handler is reported in the
// failure form and the program goes on with the next event.

#include "forms/command_button.h"
#include "forms/event_guard.h"
#include "forms/failure.h"
#include "forms/widget_access.h"
#include "tests/forms/scripted_message_boxes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

using forms::MsgBoxButtons;
using forms::MsgBoxResult;

// The title every failure box is expected to carry, exactly as the guard shows it.
constexpr char FailureTitle[] = "An error occured";

// A window's handler that does what the test tells it.
class Handlers : public QObject {
public:
    // The click is counted before any failure is thrown, so the count also includes clicks whose
    // handler failed.
    void Clicked() {
        ++clicks;
        if (fail)
            fail();
    }
    // Packs the first two MouseMove arguments into one number, the button times ten plus the Shift
    // state. A held button of 1 with Shift 1 gives 11.
    void Moved(int button, int shift) { moves.push_back(button * 10 + shift); }

    std::function<void()> fail;
    int clicks = 0;
    std::vector<int> moves;
};

TEST(EventGuard, AFailureThatEscapesAHandlerIsReportedAndTheNextEventStillComes) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string message;
    };
    // The expected message is the failure number, a space and the text. A Failure carries its own
    // number, as in "1003 No opponent"; every other thrown thing is reported as 1000.
    const Case cases[] = {
        {"a failure of the window's own", [] { throw forms::Failure(1003, "No opponent"); },
         "1003 No opponent"},
        {"no memory", [] { throw std::bad_alloc(); }, "1000 There is not enough memory"},
        {"another exception", [] { throw std::out_of_range("Element 7 does not exist"); },
         "1000 Element 7 does not exist"},
        {"something thrown that is no exception", [] { throw 42; }, "1000 An unforeseen failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* button = new forms::CommandButton(&window, {0, 0, 900, 375});
        Handlers handlers;
        forms::Connect(button, &forms::CommandButton::Click, &handlers, &Handlers::Clicked);
        gui_testing::ScriptedMessageBoxes boxes;
        boxes.Expect(c.message, MsgBoxButtons::OK, FailureTitle, MsgBoxResult::OK);
        handlers.fail = c.fail;
        // The first click fails inside the handler. The guard must show exactly one failure box
        // and let the second click, which does not fail, still reach the handler.
        forms::WidgetOf(*button)->click();
        handlers.fail = nullptr;
        forms::WidgetOf(*button)->click();
        EXPECT_EQ(handlers.clicks, 2);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
}

TEST(EventGuard, AHandlerTakesTheEventsFirstArguments) {
    QWidget window;
    auto* button = new forms::CommandButton(&window, {0, 0, 900, 375});
    Handlers handlers;
    // MouseMove raises more arguments than Moved takes; Connect passes on only the leading button
    // and Shift values.
    forms::Connect(button, &forms::CommandButton::MouseMove, &handlers, &Handlers::Moved);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 3), QPointF(2, 3), Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(forms::WidgetOf(*button), &move);
    EXPECT_EQ(handlers.moves, std::vector<int>{11});
}

TEST(EventGuard, AFailureThatCannotEvenBeReportedStopsThere) {
    gui_testing::ScriptedMessageBoxes boxes;
    boxes.ExpectFailing("1000 There is not enough memory", MsgBoxButtons::OK, FailureTitle,
                        std::make_exception_ptr(std::bad_alloc()));
    // Here the box that reports the failure throws in turn. RunGuarded then returns false instead
    // of trying again, while a function that does not fail gives true.
    EXPECT_FALSE(forms::RunGuarded([] { throw std::bad_alloc(); }));
    EXPECT_TRUE(forms::RunGuarded([] {}));
}

} // namespace
