// The main window's start on a loaded game folder of 254 saved games and 80
// opponents: construction, Form_Load (the list from the newest saved game, the
// opponents on the car boxes, the newest saved game selected and loaded) and the
// first paint, offscreen. Beside it a bare Qt window with as many plain child widgets, built and
// painted the same way.
#include "bench/bench_results.h"
#include "editor/frmMain.h"
#include "store/load_saved_games.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

store::modStructure& LoadedState() {
    static const testing_support::TempFolder folder;
    static store::modStructure state;
    if (state.SavedGameCount == 0) {
        std::vector<store::SavedGameRecord> records;
        for (int i = 1; i <= store::MaxSavedGames; ++i)
            records.push_back(testing_support::MakeRecord(static_cast<std::uint32_t>(i)));
        folder.Write("data/savedgames.ars", testing_support::SavedGamesFileBytes(records));
        folder.Write("data/Opponent.txt", testing_support::NumberedOpponentList(80));
        state.GamePath = folder.GamePath();
        store::LoadSavedGames(state);
    }
    return state;
}

enum class StartPart { Construction, Load, FirstPaint };

// What the start runs once the game data are loaded, up to the first paint, or up
// to an earlier part.
QPixmap StartMainWindow(store::modStructure& state, StartPart upTo = StartPart::FirstPaint) {
    editor::frmMain form(state, platform::SystemFileServices());
    if (upTo == StartPart::Construction)
        return QPixmap();
    // The game data are loaded, so the start fills the window without asking.
    form.Form_Load();
    return upTo == StartPart::Load ? QPixmap() : form.grab();
}

struct WindowShape {
    QSize size;
    int widgets = 0;
};

WindowShape MainWindowShape() {
    editor::frmMain form(LoadedState(), platform::SystemFileServices());
    return {form.size(), static_cast<int>(form.findChildren<QWidget*>().size())};
}

void BM_MainWindowStart(benchmark::State& bench) {
    store::modStructure& state = LoadedState();
    for (auto _ : bench) {
        QPixmap first = StartMainWindow(state);
        benchmark::DoNotOptimize(first.cacheKey());
    }
    bench.counters["widgets"] = MainWindowShape().widgets;
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

// Where the start's time goes: construction alone, then with Form_Load.
void BM_MainWindowStartUpTo(benchmark::State& bench) {
    store::modStructure& state = LoadedState();
    const auto part = static_cast<StartPart>(bench.range(0));
    for (auto _ : bench)
        benchmark::DoNotOptimize(StartMainWindow(state, part).cacheKey());
}
BENCHMARK(BM_MainWindowStartUpTo)
    ->ArgName("part")
    ->Arg(static_cast<int>(StartPart::Construction))
    ->Arg(static_cast<int>(StartPart::Load))
    ->Unit(benchmark::kMillisecond);

// Plain widgets that paint their background, in a grid over the same area.
void BM_BareWindowStart(benchmark::State& bench) {
    const WindowShape shape = MainWindowShape();
    const int columns = 20;
    const int rows = (shape.widgets + columns - 1) / columns;
    const int width = shape.size.width() / columns;
    const int height = shape.size.height() / rows;
    for (auto _ : bench) {
        QWidget window;
        window.resize(shape.size);
        for (int i = 0; i < shape.widgets; ++i) {
            auto* child = new QWidget(&window);
            child->setGeometry(i % columns * width, i / columns * height, width - 1, height - 1);
            child->setAutoFillBackground(true);
        }
        QPixmap first = window.grab();
        benchmark::DoNotOptimize(first.cacheKey());
    }
    bench.counters["widgets"] = shape.widgets;
}
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::BenchResults results;
    if (!bench::RunBenchmarks(argc, argv, results))
        return 1;
    std::printf("\n");
    bench::PrintRatio(results, "main window start / bare window", "BM_MainWindowStart",
                      "BM_BareWindowStart", 1.5);
    return 0;
}
