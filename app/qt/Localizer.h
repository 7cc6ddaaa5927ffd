#pragma once

#include "platform/foundation/Localization.h"

#include <QObject>
#include <QString>

namespace quillow::desktop {

// The app's translations for QML (the `L10n` singleton): the same PO
// catalogues and the same lookup as the core's texts, so a scene's texts
// change language with the app's. Message ids are the English texts.
class Localizer : public QObject {
    Q_OBJECT

public:
    explicit Localizer(const platform::Localization& l10n, QObject* parent = nullptr) : QObject(parent), l10n_(l10n) {}

    // The text for `key` in the app's language; the comment tells
    // translators where it shows.
    Q_INVOKABLE QString tr(const QString& key, const QString& comment = {}) const {
        return QString::fromStdString(l10n_.localized(key.toStdString(), comment.toStdString()));
    }

private:
    const platform::Localization& l10n_;
};

}  // namespace quillow::desktop
