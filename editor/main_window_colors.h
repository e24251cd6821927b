#pragma once
// The colours of the main window.

#include "forms/colors.h"

namespace editor::colors {

inline QColor Black() {
    return forms::Rgb(0, 0, 0);
}
inline QColor Orange() {
    return forms::Rgb(255, 128, 0);
}
inline QColor LightOrange() {
    return forms::Rgb(255, 192, 128);
}
inline QColor Navy() {
    return forms::Rgb(0, 0, 128);
}
inline QColor Olive() {
    return forms::Rgb(192, 192, 0);
}
// Level boxes: within the level, above it up to the maximum, beyond both.
inline QColor LevelYellow() {
    return forms::Rgb(255, 255, 0);
}
inline QColor MaximumBlue() {
    return forms::Rgb(0, 0, 255);
}
inline QColor DarkGreen() {
    return forms::Rgb(0, 64, 0);
}
// The text of the current car's box.
inline QColor CurrentCarGreen() {
    return forms::Rgb(0, 255, 0);
}

} // namespace editor::colors
