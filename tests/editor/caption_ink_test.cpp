// Every character that the main window's fonts hold leaves ink when drawn alone. A
// glyph engine that crops glyphs to a wrongly reported box drops whole letters from
// small captions ("Ice Rink" drawn as " ce Rink"). The program runs with its own choice
// of window platform, so under Wine this checks the text as velkaro.exe draws it.

#include "app/display.h"
#include "editor/frmMain.h"
#include "forms/fonts.h"
#include "platform/file_services.h"
#include "store/modStructure.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Printable ASCII and printable Latin-1.
std::vector<QChar> PrintableCharacters() {
    std::vector<QChar> characters;
    for (char16_t code = 0x21; code <= 0x7E; ++code)
        characters.emplace_back(code);
    for (char16_t code = 0xA1; code <= 0xFF; ++code)
        characters.emplace_back(code);
    return characters;
}

// Whether the font has a visible outline for the character: blanks and characters the
// font lacks draw nothing by right.
bool HasOutline(const QFont& font, QChar character) {
    if (!QFontMetrics(font).inFont(character))
        return false;
    QPainterPath path;
    path.addText(0, 0, font, QString(character));
    return !path.isEmpty();
}

// Pixels of the character drawn black on white, alone, that are clearly darker than
// the background (a thin stroke drawn with anti-aliasing may be light grey).
int DarkPixels(const QFont& font, QChar character) {
    const QFontMetrics metrics(font);
    const int size = 3 * metrics.height();
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(metrics.height(), metrics.height() + metrics.ascent(), QString(character));
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 224 ? 1 : 0;
    return dark;
}

// The fonts of every control of the main window, and the one of a control that names
// none (message boxes).
std::vector<QFont> MainWindowFonts() {
    store::modStructure state;
    startup::FolderStores stores;
    editor::frmMain form(state, platform::SystemFileServices(), stores);
    std::map<QString, QFont> fonts{{forms::DefaultFont().key(), forms::DefaultFont()}};
    for (const QWidget* widget : QApplication::allWidgets())
        fonts.emplace(widget->font().key(), widget->font());
    std::vector<QFont> list;
    for (const auto& [key, font] : fonts)
        list.push_back(font);
    return list;
}

TEST(CaptionInk, EveryCharacterOfTheMainWindowsFontsLeavesInk) {
    const std::vector<QFont> fonts = MainWindowFonts();
    ASSERT_GE(fonts.size(), 2u) << "the main window names fonts of its own";
    for (const QFont& font : fonts) {
        int drawn = 0;
        for (const QChar character : PrintableCharacters()) {
            if (!HasOutline(font, character))
                continue;
            ++drawn;
            EXPECT_GT(DarkPixels(font, character), 0)
                << "\"" << QString(character).toStdString() << "\" (U+" << std::hex
                << character.unicode() << std::dec << ") leaves no ink in "
                << font.toString().toStdString();
        }
        // A font engine that knows no glyph at all would pass the loop unseen.
        EXPECT_GE(drawn, 90) << font.toString().toStdString();
    }
}

} // namespace

int main(int argc, char** argv) {
    app::ChooseWindowPlatform();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
