/*
 * Installs a proxy of the application's style that hands out the menu bar's overflow icon as an
 * icon whose engine asks the base style for the real icon only when some icon call first needs it.
 * Every other icon request passes straight to the base style.
 */
#include "forms/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

namespace forms {

namespace {

// An icon that is made by `make` when it is first needed, and then behaves as that icon.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Every override goes through Icon(), so whichever call comes first loads the icon.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Passes the scale on so the pixmap is made for that device pixel ratio.
        return Icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        Icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        Icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    // The copy shares the maker and any icon already made; a copy taken before first use makes its
    // own when it is first used.
    QIconEngine* clone() const override {
        auto* copy = new LazyIconEngine(make_);
        copy->icon_ = icon_;
        return copy;
    }

private:
    // Runs make_ on the first call and keeps the result for every later one.
    QIcon& Icon() {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The menu bar asks for its overflow icon with no option; the widget, which
        // decides the direction it points, may be gone by the time it is drawn.
        if (which != SP_ToolBarHorizontalExtensionButton || option)
            return QProxyStyle::standardIcon(which, option, widget);
        // These become null when the widget or the base style is deleted, so the deferred call
        // then passes no widget or returns a null icon instead of touching a deleted object.
        const QPointer<const QWidget> asker(widget);
        const QPointer<QStyle> base(baseStyle());
        // QIcon takes ownership of the engine.
        return QIcon(new LazyIconEngine([asker, base] {
            return base ? base->standardIcon(SP_ToolBarHorizontalExtensionButton, nullptr,
                                             asker.data())
                        : QIcon();
        }));
    }
};

} // namespace

void UseProgramStyle() {
    // Checks the current style first so that a second call does not wrap the program's style in
    // another layer.
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle(QApplication::style()));
}

} // namespace forms
