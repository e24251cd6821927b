#include "forms/menu.h"

#include "forms/ansi_text.h"

namespace forms {

MenuItem::MenuItem(const std::string& caption, QObject* parent)
    : QAction(FromAnsi(caption), parent) {
    connect(this, &QAction::triggered, this, &MenuItem::Click);
}

Menu::Menu(const std::string& caption, QWidget* parent) : QMenu(FromAnsi(caption), parent) {}

MenuItem* Menu::AddItem(const std::string& caption) {
    auto* item = new MenuItem(caption, this);
    addAction(item);
    return item;
}

} // namespace forms
