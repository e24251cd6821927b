/*
 * Reaches the toolkit widget stored in a control's widget_ member and casts it down to the widget
 * class each kind of control is expected to create. Every typed overload goes through the Control
 * overload, so the static_cast holds only if the control built exactly that widget class.
 */
#include "forms/widget_access.h"

#include "forms/check_box.h"
#include "forms/command_button.h"
#include "forms/dir_list_box.h"
#include "forms/drive_list_box.h"
#include "forms/label.h"
#include "forms/text_box.h"

namespace forms {

// The one place that reads the control's widget_; each typed overload below casts this result
// instead of reading the member itself.
QWidget* WidgetOf(const Control& control) {
    return control.widget_;
}

QPushButton* WidgetOf(const CommandButton& button) {
    return static_cast<QPushButton*>(WidgetOf(static_cast<const Control&>(button)));
}

QCheckBox* WidgetOf(const CheckBox& box) {
    return static_cast<QCheckBox*>(WidgetOf(static_cast<const Control&>(box)));
}

QLabel* WidgetOf(const Label& label) {
    return static_cast<QLabel*>(WidgetOf(static_cast<const Control&>(label)));
}

QLineEdit* WidgetOf(const TextBox& box) {
    return static_cast<QLineEdit*>(WidgetOf(static_cast<const Control&>(box)));
}

QListWidget* WidgetOf(const DirListBox& list) {
    return static_cast<QListWidget*>(WidgetOf(static_cast<const Control&>(list)));
}

QComboBox* WidgetOf(const DriveListBox& list) {
    return static_cast<QComboBox*>(WidgetOf(static_cast<const Control&>(list)));
}

} // namespace forms
