#pragma once
// The pictures of the windows, built into the program.

#include <QIcon>
#include <QPixmap>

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

} // namespace assets
