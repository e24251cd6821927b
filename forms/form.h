#pragma once
// A top-level window: caption, icon, a fixed client area with a background colour,
// optionally a menu bar, which Alt or F10 enters from the keyboard. Load runs once, before the window is first shown; a
// window closed during its Load is never shown. The keyboard focus starts on the
// first control of the Tab order that can take it.

#include "forms/control.h"
#include "forms/menu.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <string>
#include <vector>

class QEventLoop;
class QMenuBar;
class QWidget;

namespace forms {

class Form : public QObject {
    Q_OBJECT
public:
    Form();
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetIcon(const QIcon& icon);
    void SetClientSize(int widthTwips, int heightTwips);
    void SetBackColor(const QColor& color);
    // The container of the window's controls, below the menu bar.
    Container Client() const;
    Menu* AddMenu(const std::string& caption);
    // The order in which Tab visits the controls.
    void SetTabOrder(const std::vector<const Control*>& controls);

    // Runs Load (once), then shows the window and returns at once. False when the
    // window was closed during Load and so is not shown.
    bool Show();
    // Runs Load (once), then shows the window and returns when it has closed;
    // meanwhile the program's other windows take no input.
    void ShowModal();
    // Closes the window; during Load this keeps it from ever being shown.
    void Close();
    bool IsOpen() const { return open_; }

signals:
    void Load();
    // The window closes, by Close or by its title bar.
    void Unload();

private:
    class Window;
    friend QWidget* WidgetOf(const Form& form);
    friend QWidget* ClientOf(const Form& form);
    friend Form* FormOf(const QWidget* widget);

    // False when the window was closed during Load.
    bool RunLoad();
    void FocusFirstControl();
    void Opened();
    void Closed();

    Window* window_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    std::vector<const Control*> tabOrder_;
    bool loaded_ = false;
    bool loading_ = false;
    bool closedDuringLoad_ = false;
    bool open_ = false; // loading or shown
    QEventLoop* modalLoop_ = nullptr;
};

// Handles the windows' events until the last window has closed and no handler is
// running; returns at once when no window is open (loading or shown).
int RunProgram();

} // namespace forms
