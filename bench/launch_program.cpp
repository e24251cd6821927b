// The program's start as app/main.cpp runs it (the game folder found through the
// settings file beside the "program", the game data loaded, the main window made,
// filled and shown), ended at the window's first paint: the launch benchmark's
// subject.
//
//   launch_program PROGRAM_FOLDER   (a folder whose Velkaro.ini names a game folder)

#include "app/display.h"
#include "app/font_config.h"
#include "app/program.h"
#include "assets/pictures.h"
#include "bench/first_paint.h"
#include "forms/form.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    app::ChooseWindowPlatform();
    app::FontConfigReading fontConfig; // beside the toolkit's own start
    QApplication application(argc, argv);
    bench::EndAtFirstPaint();
    QApplication::setWindowIcon(assets::AppIcon());
    fontConfig.Wait(); // before the first window's fonts

    store::modStructure state;
    startup::FolderStores stores;
    const auto window = app::Main(state, argv[1], platform::SystemFileServices(), stores);
    if (!window)
        return 1;
    return forms::RunProgram();
}
