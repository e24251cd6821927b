#pragma once
// A top-level window: caption, icon, a fixed client area with a background colour,
// optionally a menu bar. Load runs once, before the window is first shown; a
// window closed during its Load is never shown.

#include "forms/menu.h"
#include "forms/twips.h"

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <string>

class QEventLoop;
class QMenuBar;

namespace forms {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetIcon(const QIcon& icon) { setWindowIcon(icon); }
    void SetClientSize(int widthTwips, int heightTwips);
    void SetBackColor(const QColor& color);
    // The container of the window's controls, below the menu bar.
    QWidget* Client() const { return client_; }
    Menu* AddMenu(const std::string& caption);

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // False when the window was closed during Load.
    bool RunLoad();
    void Opened();
    void Closed();

    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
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
