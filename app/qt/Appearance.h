#pragma once

#include "app/qt/EngineSingleton.h"

#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quillow::desktop {

enum class ColourScheme { Light, Dark };

// Whether the app draws light or dark (the `Appearance` singleton Theme
// reads): the desktop's choice, read from the palette Qt reports and
// followed as it changes, unless the command line forced one.
class Appearance : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)

public:
    explicit Appearance(std::optional<ColourScheme> forced, QObject* parent = nullptr);

    static Appearance* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<Appearance>(engine); }

    bool dark() const { return dark_; }
    // The desktop's text scale: its logical DPI over the standard 96, which
    // is how desktops pass a larger-text setting to Qt (Xft.dpi). A whole
    // screen scale (QT_SCALE_FACTOR, a high-DPI screen) is not in it: Qt
    // scales every size by that already.
    double textScale() const { return textScale_; }

    // A palette is dark when its text is lighter than its window.
    static bool isDark(const QPalette& palette);

signals:
    void darkChanged();
    void textScaleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPalette();
    void followScreen();

    std::optional<ColourScheme> forced_;
    bool dark_ = false;
    double textScale_ = 1.0;
};

}  // namespace quillow::desktop
