#pragma once
// Positions and sizes of the windows are given in twips: 15 twips to one logical pixel.

#include <QRect>

namespace forms {

constexpr int TwipsPerPixel = 15;

constexpr int ToPixels(int twips) {
    return twips / TwipsPerPixel;
}
constexpr float ToTwips(float pixels) {
    return pixels * TwipsPerPixel;
}

// Left, top, width and height in twips within the container's client area.
struct TwipsRect {
    int Left;
    int Top;
    int Width;
    int Height;

    QRect ToPixels() const {
        return QRect(forms::ToPixels(Left), forms::ToPixels(Top), forms::ToPixels(Width),
                     forms::ToPixels(Height));
    }
};

} // namespace forms
