// The main window's start on a loaded game folder of 254 saved games and 80
// opponents: construction, Form_Load (the list from the newest saved game, the
// opponents on the car boxes, the newest saved game selected and loaded) and the
// first paint, offscreen. Beside it a bare Qt window with the same widgets, made
// directly with Qt, and painted the same way.
#include "bench/bench_results.h"
#include "editor/frmMain.h"
#include "forms/widget_access.h"
#include "store/load_saved_games.h"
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
#include <cstdio>
#include <map>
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
    startup::FolderStores stores;
    editor::frmMain form(state, platform::SystemFileServices(), stores);
    if (upTo == StartPart::Construction)
        return QPixmap();
    // The game data are loaded, so the start fills the window without asking.
    form.Form_Load();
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
    form.Form_Load();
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
