#pragma once
// An image: a picture stretched to the control's size. It raises nothing.

#include "forms/twips.h"

#include <QLabel>
#include <QPixmap>

namespace forms {

class Image : public QLabel {
    Q_OBJECT
public:
    Image(QWidget* container, const TwipsRect& place);

    // The picture as given; the control shows it stretched to its size.
    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowStretched();

    QPixmap picture_;
};

} // namespace forms
