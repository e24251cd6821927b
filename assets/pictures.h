#pragma once
// The pictures of the windows, built into the program.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <vector>

namespace assets {

enum class Picture {
    AppIcon,         // 48 x 48 icon of both windows and of the program
    PanelTexture,    // 256 x 256, background of the armour, power and offence panels
    ListTexture,     // 256 x 256, background of the saved-game list and the mission line
    StepUpPicture,   // 15 x 15, raises the mission or the skill
    StepDownPicture, // 15 x 15, lowers the mission or the skill
    ListUpPicture,   // 30 x 15, scrolls the list towards newer saved games
    ListDownPicture, // 30 x 15, scrolls the list towards older saved games
};

QPixmap LoadPicture(Picture picture);
QIcon AppIcon();

// A texture stretched in advance to a size the main window shows it at, as Qt's smooth
// stretching stretches it: stretching them at every start took a few milliseconds.
// Made by assets/stretch_pictures (run by scripts/make_pictures.py) and stored beside
// the pictures, as stretched/NAME-WIDTHxHEIGHT.bmp.
struct StretchedSize {
    Picture picture;
    QSize size; // in pixels
};
const std::vector<StretchedSize>& StretchedSizes();
// The resource path of a picture stretched to one of the StretchedSizes.
QString StretchedPath(const StretchedSize& stretched);
// The picture stretched in advance to each of its StretchedSizes.
std::vector<QPixmap> StretchedPictures(Picture picture);

} // namespace assets
