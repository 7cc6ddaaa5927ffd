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

public:
    explicit Appearance(std::optional<ColourScheme> forced, QObject* parent = nullptr);

    static Appearance* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<Appearance>(engine); }

    bool dark() const { return dark_; }

    // A palette is dark when its text is lighter than its window.
    static bool isDark(const QPalette& palette);

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPalette();

    std::optional<ColourScheme> forced_;
    bool dark_ = false;
};

}  // namespace quillow::desktop
