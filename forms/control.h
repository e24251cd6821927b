#pragma once
// What every control shares: its place in its container, whether it is enabled and
// visible, its font and the keyboard focus. A control holds its toolkit widget and
// lives as long as it: create controls with new, their container owns them. The
// windows reach the widget only through this API (tests through widget_access.h).

#include "forms/fonts.h"
#include "forms/twips.h"

#include <QObject>

class QWidget;

namespace forms {

class Frame;

// Where a control lies: a window's client area, a frame, or a plain toolkit widget.
class Container {
public:
    Container(QWidget* widget) : widget_(widget) {}
    Container(const Frame* frame);

    QWidget* Widget() const { return widget_; }

private:
    QWidget* widget_;
};

class Control : public QObject {
    Q_OBJECT
public:
    // A disabled control raises no mouse events and takes no focus.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    void SetFont(const FontSpec& font);
    // Ignored when the control cannot take the focus (disabled, hidden).
    void SetFocus();
    // Whether SetFocus would take effect.
    bool CanTakeFocus() const;

protected:
    // `widget` is made in its container (its parent from the start, so that it takes
    // the container's font and colours once and lays out its text once); it is put in
    // its place, and the control becomes its child.
    Control(QWidget* widget, const TwipsRect& place);

private:
    friend QWidget* WidgetOf(const Control& control);

    QWidget* widget_;
};

} // namespace forms
