/*
 * Menus and items wrap the QMenu and QAction that Qt creates for them, and become children of
 * those, so they go when the menu bar's widgets go.
 */
#include "forms/menu.h"

#include "forms/ansi_text.h"
#include "forms/widget_access.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace forms {

MenuItem::MenuItem(const std::string& caption, QMenu& menu)
    : action_(menu.addAction(FromAnsi(caption))) {
    setParent(action_);
    // Click is raised each time the action triggers, from a click or the keyboard.
    connect(action_, &QAction::triggered, this, &MenuItem::Click);
}

std::string MenuItem::Caption() const {
    return ToAnsi(action_->text());
}

QAction* ActionOf(const MenuItem& item) {
    return item.action_;
}

Menu::Menu(const std::string& caption, QMenuBar& menuBar)
    : menu_(menuBar.addMenu(FromAnsi(caption))) {
    setParent(menu_);
}

MenuItem* Menu::AddItem(const std::string& caption) {
    return new MenuItem(caption, *menu_);
}

} // namespace forms
