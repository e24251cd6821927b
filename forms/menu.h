#pragma once
// Drop-down menus of a window's menu bar; their items raise Click.

#include <QAction>
#include <QMenu>
#include <string>

namespace forms {

class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(const std::string& caption, QObject* parent);

signals:
    void Click();
};

class Menu : public QMenu {
    Q_OBJECT
public:
    Menu(const std::string& caption, QWidget* parent);

    MenuItem* AddItem(const std::string& caption);
};

} // namespace forms
