// The main window's start on a game folder of 254 saved games and 80 opponents.
// - Launch to first paint: the program's start in a process of its own
//   (launch_program), from its launch to the window's first paint, against an empty
//   window of the same Qt (launch_empty_window), launched in turn.
// - In process: construction, Form_Load (the list from the newest saved game, the
//   opponents on the car boxes, the newest saved game selected and loaded) and the
//   first paint, offscreen. Beside it a bare Qt window with the same widgets, made
//   directly with Qt, and painted the same way.
#include "bench/bench_results.h"
#include "editor/frmMain.h"
#include "forms/widget_access.h"
#include "store/load_saved_games.h"
#include "tests/editor/main_window_access.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A saved game as the game writes it: the list shows its texts, a race and a place in
// plain letters (random bytes would draw glyphs from fallback fonts a real list never
// needs, and so measure a start no player has).
store::SavedGameRecord SavedGame(int number) {
    static const char* const places[] = {"Quarry Lanes", "Harbour Run", "Dam Busters",
                                         "Ice Rink",     "Sky Docks",   "Old Town"};
    return testing_support::MakeRawRecord(static_cast<std::uint32_t>(number))
        .ListTextA("Race " + std::to_string(number))
        .ListTextB(places[number % 6])
        .Record();
}

// The game folder: 254 saved games, 80 opponents and the game's executable.
const testing_support::TempFolder& GameFolder() {
    static const testing_support::TempFolder folder;
    static const bool written = [] {
        std::vector<store::SavedGameRecord> records;
        for (int i = 1; i <= store::MaxSavedGames; ++i)
            records.push_back(SavedGame(i));
        folder.Write("data/savedgames.ars", testing_support::SavedGamesFileBytes(records));
        folder.Write("data/Opponent.txt", testing_support::NumberedOpponentList(80));
        folder.Write("carma2.exe", "");
        return true;
    }();
    (void)written;
    return folder;
}

store::modStructure& LoadedState() {
    static store::modStructure state;
    if (state.SavedGameCount == 0) {
        state.GamePath = GameFolder().GamePath();
        store::LoadSavedGames(state);
    }
    return state;
}

// The platform the launched programs draw on: the one named in QT_QPA_PLATFORM when
// the benchmark started, else the X display when there is one (as a player's desktop
// has), else offscreen. The benchmark's own windows are always drawn offscreen.
std::string& LaunchPlatform() {
    static std::string platform;
    return platform;
}

// One launch: the seconds from the launch of `program` to the time it prints when its
// first window has painted (bench/first_paint.h), and the processor time it took, all
// of which lies before that print since the program then ends at once. On a busy
// machine the processor time says more than the time on the clock.
struct Launch {
    double seconds;
    double processorSeconds;
};

Launch LaunchToFirstPaint(const std::string& program, std::vector<std::string> arguments) {
    int output[2];
    if (::pipe(output) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // What Qt says on the way (e.g. of the offscreen platform) is not of interest here.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto launched = std::chrono::steady_clock::now();
    // The launched programs draw on the platform named for them.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::string(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.emplace_back(*variable);
    }
    environment.push_back("QT_QPA_PLATFORM=" + LaunchPlatform());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t got; spawned == 0 && (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(got));
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || printed.empty())
        throw std::runtime_error(program + " did not reach its first paint");
    const std::chrono::steady_clock::time_point painted{
        std::chrono::nanoseconds(std::stoll(printed))};
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {std::chrono::duration<double>(painted - launched).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A folder beside which the launched program finds its settings file naming the game
// folder, as the program finds Velkaro.ini beside itself.
const testing_support::TempFolder& ProgramFolder() {
    static const testing_support::TempFolder folder;
    static const bool written = [] {
        folder.Write("Velkaro.ini",
                     "[INFO]\r\nCarmageddonPath=" + GameFolder().GamePath() + "\r\n");
        return true;
    }();
    (void)written;
    return folder;
}

enum class StartPart { Construction, Load, FirstPaint };

// What the start runs once the game data are loaded, up to the first paint, or up
// to an earlier part.
QPixmap StartMainWindow(store::modStructure& state, StartPart upTo = StartPart::FirstPaint) {
    startup::FolderStores stores;
    editor::frmMain form(state, platform::SystemFileServices(), stores);
    if (upTo == StartPart::Construction)
        return QPixmap();
    // The game data are loaded, so the start fills the window without asking.
    editor::frmMainAccess(form).Form_Load();
    return upTo == StartPart::Load ? QPixmap() : forms::WidgetOf(form)->grab();
}

// What the bare window needs to know of one of ours: the plain Qt kind that draws
// the same, its place, and what it shows.
struct PlainWidget {
    enum class Kind { Plain, Frame, Box, Label, Picture, Button, CheckBox, LineEdit, MenuBar };
    Kind kind = Kind::Plain;
    int parent = -1; // index of the container in the list, -1 for the window
    QRect geometry;
    bool hidden = false;
    bool enabled = true;
    bool checked = false;
    bool autoFill = false;
    bool ownFont = false;    // set on the widget, not taken from its container
    bool ownPalette = false; // the same for its colours
    QString text;
    QFont font;
    QPalette palette;
    QPixmap pixmap;
    QSize iconSize;
    QStringList menus;
};

// The control of ours of this kind that `widget` shows, if any.
template <class Control> const Control* ControlShownBy(const QWidget& widget) {
    return widget.findChild<Control*>(QString(), Qt::FindDirectChildrenOnly);
}

PlainWidget::Kind KindOf(const QWidget& widget) {
    using Kind = PlainWidget::Kind;
    if (qobject_cast<const QMenuBar*>(&widget))
        return Kind::MenuBar;
    if (qobject_cast<const QPushButton*>(&widget))
        return Kind::Button;
    if (qobject_cast<const QCheckBox*>(&widget))
        return Kind::CheckBox;
    if (qobject_cast<const QLineEdit*>(&widget))
        return Kind::LineEdit;
    if (ControlShownBy<forms::Image>(widget))
        return Kind::Picture;
    if (qobject_cast<const QLabel*>(&widget))
        return Kind::Label;
    if (qobject_cast<const QFrame*>(&widget))
        return Kind::Frame;
    if (ControlShownBy<forms::PictureBox>(widget))
        return Kind::Box;
    return Kind::Plain;
}

// The main window after its start, widget by widget, containers before what they hold.
struct MainWindowShape {
    QSize size;
    QFont font;
    QPalette palette;
    std::vector<PlainWidget> widgets;
};

MainWindowShape ShapeOfMainWindow() {
    startup::FolderStores stores;
    editor::frmMain form(LoadedState(), platform::SystemFileServices(), stores);
    editor::frmMainAccess(form).Form_Load();
    const QWidget* window = forms::WidgetOf(form);
    MainWindowShape shape{window->size(), window->font(), window->palette(), {}};
    std::map<const QWidget*, int> index;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A menu bar makes its own menus and buttons; what it holds is not listed.
        const auto container = index.find(widget->parentWidget());
        if (widget->parentWidget() != window &&
            (container == index.end() ||
             shape.widgets[static_cast<std::size_t>(container->second)].kind ==
                 PlainWidget::Kind::MenuBar))
            continue;
        PlainWidget plain;
        plain.kind = KindOf(*widget);
        plain.parent = container == index.end() ? -1 : container->second;
        plain.geometry = widget->geometry();
        plain.hidden = widget->isHidden();
        plain.enabled = widget->isEnabled();
        plain.autoFill = widget->autoFillBackground();
        plain.ownFont = widget->testAttribute(Qt::WA_SetFont);
        plain.ownPalette = widget->testAttribute(Qt::WA_SetPalette);
        plain.font = widget->font();
        plain.palette = widget->palette();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            plain.text = button->text();
            plain.checked = button->isChecked();
            plain.pixmap = button->icon().pixmap(button->iconSize());
            plain.iconSize = button->iconSize();
        } else if (const auto* image = ControlShownBy<forms::Image>(*widget)) {
            plain.pixmap = image->Picture();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            plain.text = label->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            plain.text = edit->text();
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* action : bar->actions())
                plain.menus.push_back(action->text());
        }
        index[widget] = static_cast<int>(shape.widgets.size());
        shape.widgets.push_back(plain);
    }
    return shape;
}

const MainWindowShape& MainWindowShapeOnce() {
    static const MainWindowShape shape = ShapeOfMainWindow();
    return shape;
}

QWidget* MakePlainWidget(const PlainWidget& plain, QWidget* container) {
    using Kind = PlainWidget::Kind;
    switch (plain.kind) {
    case Kind::Frame:
        return new QFrame(container);
    case Kind::Box: {
        auto* box = new QFrame(container);
        box->setFrameShape(QFrame::Box);
        return box;
    }
    case Kind::Label:
        return new QLabel(plain.text, container);
    case Kind::Picture: {
        auto* picture = new QLabel(container);
        picture->setScaledContents(true);
        picture->setPixmap(plain.pixmap);
        return picture;
    }
    case Kind::Button: {
        auto* button = new QPushButton(plain.text, container);
        if (!plain.pixmap.isNull()) {
            button->setIcon(QIcon(plain.pixmap));
            button->setIconSize(plain.iconSize);
        }
        return button;
    }
    case Kind::CheckBox: {
        auto* box = new QCheckBox(plain.text, container);
        box->setChecked(plain.checked);
        return box;
    }
    case Kind::LineEdit:
        return new QLineEdit(plain.text, container);
    case Kind::MenuBar: {
        auto* bar = new QMenuBar(container);
        for (const QString& menu : plain.menus)
            bar->addMenu(menu);
        return bar;
    }
    case Kind::Plain:
        break;
    }
    return new QWidget(container);
}

// The same widgets as the main window shows after its start, of the same Qt kinds,
// with the same places, texts, fonts, colours and pictures, but made directly with
// Qt: no forms layer, no game data, no events wired.
QPixmap StartBareWindow(const MainWindowShape& shape, int* widgets = nullptr) {
    QWidget window;
    window.setFont(shape.font);
    window.setPalette(shape.palette);
    window.resize(shape.size);
    std::vector<QWidget*> made;
    made.reserve(shape.widgets.size());
    for (const PlainWidget& plain : shape.widgets) {
        QWidget* container =
            plain.parent < 0 ? &window : made[static_cast<std::size_t>(plain.parent)];
        QWidget* widget = MakePlainWidget(plain, container);
        made.push_back(widget);
        widget->setGeometry(plain.geometry);
        if (plain.ownFont)
            widget->setFont(plain.font);
        if (plain.ownPalette)
            widget->setPalette(plain.palette);
        widget->setAutoFillBackground(plain.autoFill);
        widget->setEnabled(plain.enabled);
        if (plain.hidden)
            widget->hide();
    }
    QPixmap first = window.grab();
    if (widgets)
        *widgets = static_cast<int>(window.findChildren<QWidget*>().size());
    return first;
}

void BM_MainWindowStart(benchmark::State& bench) {
    store::modStructure& state = LoadedState();
    for (auto _ : bench) {
        QPixmap first = StartMainWindow(state);
        benchmark::DoNotOptimize(first.cacheKey());
    }
    startup::FolderStores stores;
    editor::frmMain form(state, platform::SystemFileServices(), stores);
    bench.counters["widgets"] =
        static_cast<double>(forms::WidgetOf(form)->findChildren<QWidget*>().size());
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

void BM_BareWindowStart(benchmark::State& bench) {
    const MainWindowShape& shape = MainWindowShapeOnce();
    for (auto _ : bench) {
        QPixmap first = StartBareWindow(shape);
        benchmark::DoNotOptimize(first.cacheKey());
    }
    int widgets = 0;
    StartBareWindow(shape, &widgets);
    bench.counters["widgets"] = widgets;
}
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond);

// Launch to first paint of the program and of an empty window, launched in turn (the
// order changing each time) so that a busy machine weighs on both alike. The time is
// the program's median; the counters give both medians and their ratio, on the clock
// and in processor time.
void BM_LaunchToFirstPaint(benchmark::State& bench) {
    std::string programFolder = ProgramFolder().GamePath();
    programFolder.pop_back(); // the program's folder comes without a trailing backslash
    std::vector<Launch> program, empty;
    for (auto _ : bench) {
        const bool programFirst = program.size() % 2 == 0;
        if (!programFirst)
            empty.push_back(LaunchToFirstPaint(VELKARO_LAUNCH_EMPTY_WINDOW, {}));
        program.push_back(LaunchToFirstPaint(VELKARO_LAUNCH_PROGRAM, {programFolder}));
        if (programFirst)
            empty.push_back(LaunchToFirstPaint(VELKARO_LAUNCH_EMPTY_WINDOW, {}));
        bench.SetIterationTime(program.back().seconds);
    }
    auto median = [](const std::vector<Launch>& launches, double Launch::*part) {
        std::vector<double> values;
        for (const Launch& launch : launches)
            values.push_back(launch.*part);
        return Median(values);
    };
    const double programSeconds = median(program, &Launch::seconds);
    const double emptySeconds = median(empty, &Launch::seconds);
    const double programProcessor = median(program, &Launch::processorSeconds);
    const double emptyProcessor = median(empty, &Launch::processorSeconds);
    bench.counters["program_ms"] = programSeconds * 1000;
    bench.counters["empty_ms"] = emptySeconds * 1000;
    bench.counters["ratio"] = programSeconds / emptySeconds;
    bench.counters["program_cpu_ms"] = programProcessor * 1000;
    bench.counters["empty_cpu_ms"] = emptyProcessor * 1000;
    bench.counters["cpu_ratio"] = programProcessor / emptyProcessor;
}
BENCHMARK(BM_LaunchToFirstPaint)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    LaunchPlatform() = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    if (LaunchPlatform().empty())
        LaunchPlatform() = qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::BenchResults results;
    if (!bench::RunBenchmarks(argc, argv, results))
        return 1;
    std::printf("\n");
    bench::PrintRatio(results, "main window start / bare window", "BM_MainWindowStart",
                      "BM_BareWindowStart", 1.5);
    bench::PrintCounter(results, "launch to first paint / empty window (" + LaunchPlatform() + ")",
                        "BM_LaunchToFirstPaint", "ratio", 1.2);
    bench::PrintCounter(results, "  the same in processor time", "BM_LaunchToFirstPaint",
                        "cpu_ratio", 1.2);
    return 0;
}
