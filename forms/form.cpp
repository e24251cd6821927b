#include "forms/form.h"

#include "forms/ansi_text.h"
#include "forms/colors.h"
#include "forms/fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QVBoxLayout>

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

} // namespace

int RunProgram() {
    if (OpenForms() == 0)
        return 0;
    ProgramRunning() = true;
    const int code = QApplication::exec();
    ProgramRunning() = false;
    return code;
}

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      client_(new QWidget(this)) {
    // Program end is ours: a window that is never shown also counts.
    QApplication::setQuitOnLastWindowClosed(false);
    setFont(DefaultFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);
    client_->setAutoFillBackground(true);
}

Form::~Form() {
    if (open_)
        Closed();
}

std::string Form::Caption() const {
    return ToAnsi(windowTitle());
}

void Form::SetCaption(const std::string& caption) {
    setWindowTitle(FromAnsi(caption));
}

void Form::SetClientSize(int widthTwips, int heightTwips) {
    client_->setFixedSize(ToPixels(widthTwips), ToPixels(heightTwips));
}

void Form::SetBackColor(const QColor& color) {
    SetWidgetColor(*client_, QPalette::Window, color);
}

Menu* Form::AddMenu(const std::string& caption) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        layout()->setMenuBar(menuBar_);
    }
    auto* menu = new Menu(caption, menuBar_);
    menuBar_->addMenu(menu);
    return menu;
}

bool Form::RunLoad() {
    if (loaded_)
        return !closedDuringLoad_;
    loaded_ = true;
    Opened();
    loading_ = true;
    emit Load();
    loading_ = false;
    return !closedDuringLoad_;
}

bool Form::Show() {
    if (!RunLoad())
        return false;
    show();
    return true;
}

void Form::ShowModal() {
    if (!RunLoad())
        return;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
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
    close();
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    if (open_)
        Closed();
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
}

} // namespace forms
