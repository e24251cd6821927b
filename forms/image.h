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

    void SetPicture(const QPixmap& picture) { setPixmap(picture); }
};

} // namespace forms
