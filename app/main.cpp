// Velkaro: the program's entry. It starts, opens the main window and runs until the
// last window has closed.

#include "app/display.h"
#include "app/font_config.h"
#include "app/program.h"
#include "assets/pictures.h"
#include "forms/form.h"
#include "platform/program_identity.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (!app::DisplayAvailable()) {
        // Without a display the toolkit would abort; say why and what helps instead.
        std::fprintf(stderr,
                     "Velkaro needs a display for its windows, and none was found\n"
                     "(neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "To run it without a screen, give it a virtual display:\n"
                     "    xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "velkaro");
        return 1;
    }
    app::ChooseWindowPlatform();
    app::FontConfigReading fontConfig; // beside the toolkit's own start
    QApplication application(argc, argv);
    QApplication::setWindowIcon(assets::AppIcon());
    fontConfig.Wait(); // before the first window's fonts

    store::modStructure state;
    startup::FolderStores stores;
    const auto window =
        app::Main(state, platform::ProgramFolder(), platform::SystemFileServices(), stores);
    return forms::RunProgram();
}
