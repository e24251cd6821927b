#include "forms/form.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/fonts.h"
#include "forms/program_style.h"
#include "forms/widget_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace forms {

namespace {

int& OpenForms() {
    static int count = 0;
    return count;
}

bool& ProgramRunning() {
    static bool running = false;
    return running;
}

// Runs once control is back in the event loop, so that the handler that closed the
// last window ends first; a window opened meanwhile keeps the program running.
void EndProgramWhenNoFormIsOpen() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (OpenForms() == 0 && ProgramRunning())
                QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

// The menu bar answers a lone Alt (pressed, then released without another key) by
// highlighting its first menu for the keyboard, and a second one by leaving it: F10
// does the same, as it does in Windows programs (and in most Linux desktops' own).
// A key event of a modifier key carries the modifiers as they were before it, as the
// systems report them.
void PressLoneAlt(QWidget& window) {
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &release);
}

} // namespace

int RunProgram() {
    if (OpenForms() == 0)
        return 0;
    ProgramRunning() = true;
    const int code = QApplication::exec();
    ProgramRunning() = false;
    return code;
}

// The toolkit's window; its close (also by the title bar) closes the form.
class Form::Window : public QWidget {
public:
    // The program's style is set before the first window's first widget is made.
    static Window* Make(Form& owner) {
        UseProgramStyle();
        return new Window(owner);
    }

    Form& Owner() const { return owner_; }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (owner_.open_)
            owner_.Closed();
    }

private:
    explicit Window(Form& owner)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
          owner_(owner) {}

    Form& owner_;
};

Form::Form() : window_(Window::Make(*this)), client_(new QWidget(window_)) {
    // Program end is ours: a window that is never shown also counts.
    QApplication::setQuitOnLastWindowClosed(false);
    window_->setFont(DefaultFont());
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);
    client_->setAutoFillBackground(true);
}

Form::~Form() {
    if (open_) {
        // No Unload: the window's handlers are already gone.
        blockSignals(true);
        Closed();
    }
    delete window_;
}

std::string Form::Caption() const {
    return ToAnsi(window_->windowTitle());
}

void Form::SetCaption(const std::string& caption) {
    window_->setWindowTitle(FromAnsi(caption));
}

void Form::SetIcon(const QIcon& icon) {
    window_->setWindowIcon(icon);
}

void Form::SetClientSize(int widthTwips, int heightTwips) {
    client_->setFixedSize(ToPixels(widthTwips), ToPixels(heightTwips));
}

void Form::SetBackColor(const QColor& color) {
    SetWidgetColor(*client_, QPalette::Window, color);
}

Container Form::Client() const {
    return client_;
}

Menu* Form::AddMenu(const std::string& caption) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(window_);
        window_->layout()->setMenuBar(menuBar_);
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window_);
        connect(f10, &QShortcut::activated, window_, [this] { PressLoneAlt(*window_); });
    }
    return new Menu(caption, *menuBar_);
}

void Form::SetTabOrder(const std::vector<const Control*>& controls) {
    tabOrder_ = controls;
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*controls[i - 1]), WidgetOf(*controls[i]));
}

bool Form::RunLoad() {
    if (loaded_)
        return !closedDuringLoad_;
    loaded_ = true;
    Opened();
    loading_ = true;
    emit Load();
    loading_ = false;
    if (closedDuringLoad_)
        return false;
    FocusFirstControl();
    return true;
}

// Load decides which controls are shown and enabled, so this comes after it.
void Form::FocusFirstControl() {
    for (const Control* control : tabOrder_) {
        if (control->CanTakeFocus()) {
            WidgetOf(*control)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool Form::Show() {
    if (!RunLoad())
        return false;
    window_->show();
    return true;
}

void Form::ShowModal() {
    if (!RunLoad())
        return;
    window_->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    window_->show();
    if (open_)
        loop.exec();
    modalLoop_ = nullptr;
}

void Form::Close() {
    if (loading_) {
        if (!closedDuringLoad_) {
            closedDuringLoad_ = true;
            Closed();
        }
        return;
    }
    window_->close();
}

void Form::Opened() {
    open_ = true;
    ++OpenForms();
}

void Form::Closed() {
    open_ = false;
    --OpenForms();
    if (modalLoop_)
        modalLoop_->quit();
    EndProgramWhenNoFormIsOpen();
    emit Unload();
}

QWidget* WidgetOf(const Form& form) {
    return form.window_;
}

QWidget* ClientOf(const Form& form) {
    return form.client_;
}

Form* FormOf(const QWidget* widget) {
    const auto* window = dynamic_cast<const Form::Window*>(widget);
    return window ? &window->Owner() : nullptr;
}

} // namespace forms
