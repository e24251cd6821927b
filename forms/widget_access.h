#pragma once
// The toolkit widget behind a control, a menu item or a window. The layer uses it to
// join its parts; tests use it to drive real widgets with the toolkit's test tools.
// The windows themselves use the controls' own API only.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace forms {

class CheckBox;
class CommandButton;
class Control;
class DirListBox;
class DriveListBox;
class Form;
class Label;
class MenuItem;
class TextBox;

QWidget* WidgetOf(const Control& control);
QPushButton* WidgetOf(const CommandButton& button);
QCheckBox* WidgetOf(const CheckBox& box);
QLabel* WidgetOf(const Label& label);
QLineEdit* WidgetOf(const TextBox& box);
QListWidget* WidgetOf(const DirListBox& list);
QComboBox* WidgetOf(const DriveListBox& list);
QAction* ActionOf(const MenuItem& item);
// The window, and the client area below its menu bar.
QWidget* WidgetOf(const Form& form);
QWidget* ClientOf(const Form& form);
// The window whose toolkit window `widget` is; null for any other widget.
Form* FormOf(const QWidget* widget);

} // namespace forms
