#pragma once
// A label: a caption shown as plain text, transparent over what lies under it
// unless it is made opaque. Click comes from a left click.

#include "forms/fonts.h"
#include "forms/twips.h"

#include <QColor>
#include <QLabel>
#include <string>

namespace forms {

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* container, const TwipsRect& place);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFont(const FontSpec& font);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    // The back colour shows only while the label is opaque.
    void SetBackColor(const QColor& color);
    void SetOpaque(bool opaque) { setAutoFillBackground(opaque); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor foreColor_;
    QColor backColor_;
    bool pressed_ = false;
};

} // namespace forms
