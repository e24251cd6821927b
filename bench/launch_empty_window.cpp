// An empty window of the main window's outer size (778 x 526: the client area and the
// menu bar) made with the same Qt, ended at its first paint: the launch benchmark's
// baseline.

#include "bench/first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bench::EndAtFirstPaint();
    QWidget window;
    window.resize(778, 526);
    window.show();
    return QApplication::exec();
}
