#include "app/qt/Appearance.h"

#include <QEvent>
#include <QGuiApplication>

namespace quillow::desktop {

Appearance::Appearance(std::optional<ColourScheme> forced, QObject* parent) : QObject(parent), forced_(forced) {
    if (forced_) {
        dark_ = *forced_ == ColourScheme::Dark;
        return;
    }
    // The application's palette changes when the desktop switches between
    // light and dark; the application object hears of it first.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    followPalette();
}

bool Appearance::isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) followPalette();
    return QObject::eventFilter(watched, event);
}

void Appearance::followPalette() {
    const bool dark = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && isDark(QGuiApplication::palette());
    if (dark == dark_) return;
    dark_ = dark;
    emit darkChanged();
}

}  // namespace quillow::desktop
