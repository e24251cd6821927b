#pragma once
// Drop-down menus of a window's menu bar; their items raise Click. A window makes
// its menus (Form::AddMenu), and a menu its items; their widgets own them.

#include <QObject>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace forms {

class MenuItem : public QObject {
    Q_OBJECT
public:
    std::string Caption() const;

signals:
    void Click();

private:
    friend class Menu;
    friend QAction* ActionOf(const MenuItem& item);
    MenuItem(const std::string& caption, QMenu& menu);

    QAction* action_;
};

class Menu : public QObject {
    Q_OBJECT
public:
    MenuItem* AddItem(const std::string& caption);

private:
    friend class Form;
    Menu(const std::string& caption, QMenuBar& menuBar);

    QMenu* menu_;
};

} // namespace forms
