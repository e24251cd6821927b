// Draws the main window, opened on a game folder, into a PNG file without a screen:
// the picture of the editor in the README.
//
//   velkaro_screenshot GAME_FOLDER OUTPUT.png

#include "editor/frmMain.h"
#include "forms/message_box.h"
#include "forms/widget_access.h"
#include "startup/Misc.h"
#include "store/load_saved_games.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // No one is there to answer a message box: print it instead.
    forms::SetMessageBoxResponder([](const forms::MessageBoxRequest& request) {
        std::fprintf(stderr, "%s: %s\n", request.Title.c_str(), request.Prompt.c_str());
        return forms::MsgBoxResult::OK;
    });

    platform::FileServices& files = platform::SystemFileServices();
    store::modStructure state;
    state.GamePath = startup::AddBackslash(argv[1]);
    store::LoadSavedGames(state, files);
    startup::FolderStores stores; // the folder is given: nothing is remembered
    editor::frmMain window(state, files, stores);
    if (!window.Show())
        return 1;
    if (!forms::WidgetOf(window)->grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
