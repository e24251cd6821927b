#pragma once
// A check box. The user toggles its tick with a left click anywhere on the box or
// with the space bar while it has the focus. MouseDown comes from the mouse only.

#include "forms/twips.h"

#include <QCheckBox>
#include <QColor>
#include <functional>
#include <string>

namespace forms {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* container, const TwipsRect& place);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // 0 unticked, 1 ticked. Setting it raises no event.
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int value) { setChecked(value != 0); }
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    void SetBackColor(const QColor& color);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    // Asked before the user ticks the box; a false answer leaves it unticked.
    void SetTickGuard(std::function<bool()> allowTick) { allowTick_ = std::move(allowTick); }

signals:
    void MouseDown(int button, int shift, float x, float y);

protected:
    bool hitButton(const QPoint& position) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void nextCheckState() override;

private:
    std::string caption_;
    QColor foreColor_;
    std::function<bool()> allowTick_;
};

} // namespace forms
