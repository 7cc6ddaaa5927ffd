#include "app/qt/Appearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace quillow::desktop {

Appearance::Appearance(std::optional<ColourScheme> forced, QObject* parent) : QObject(parent), forced_(forced) {
    if (auto* screen = QGuiApplication::primaryScreen()) {
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Appearance::followScreen);
    }
    followScreen();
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

void Appearance::followScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Within reason: a setting far off either way would break every layout.
    const double scale = screen ? std::clamp(screen->logicalDotsPerInch() / 96.0, 0.8, 3.0) : 1.0;
    if (std::abs(scale - textScale_) < 0.01) return;
    textScale_ = scale;
    emit textScaleChanged();
}

void Appearance::followPalette() {
    const bool dark =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && isDark(QGuiApplication::palette());
    if (dark == dark_) return;
    dark_ = dark;
    emit darkChanged();
}

}  // namespace quillow::desktop
