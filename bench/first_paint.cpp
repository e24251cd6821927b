#include "bench/first_paint.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

// Watches every object, since a window may paint within its own show().
class FirstPaintWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A message box (a start that failed) is not the window being measured.
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !qobject_cast<QDialog*>(watched)) {
            seen_ = true;
            // The window paints first, then what it holds, then it is flushed to the
            // screen; a zero timer runs once all of that is done.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

void EndAtFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch);
}

} // namespace bench
