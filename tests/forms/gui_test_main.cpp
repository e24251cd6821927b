// The main of every GUI test program: one QApplication on the offscreen platform
// (unless the environment names another), and no real message box.

#include "tests/forms/scripted_message_boxes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    gui_testing::FailOnEveryMessageBox();
    return RUN_ALL_TESTS();
}
