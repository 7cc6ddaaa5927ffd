#pragma once

#include "app/qt/EngineSingleton.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <utility>
#include <vector>

namespace quillow::desktop {

// The app's translations for QML (the `L10n` singleton): the same PO
// catalogues and the same lookup as the core's texts, so a scene's texts
// change language with the app's. Message ids are the English texts.
class Localizer : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON

public:
    // `numberLocale` is the ICU locale numbers are written in ("sv_SE").
    Localizer(const platform::Localization& l10n, std::string numberLocale, QObject* parent = nullptr)
        : QObject(parent), l10n_(l10n), numbers_(std::move(numberLocale)) {
        numbers_.setNumberStyle(platform::NumberFormatter::Style::Decimal);
    }

    static Localizer* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<Localizer>(engine); }

    // The text for `key` in the app's language; the comment tells
    // translators where it shows.
    Q_INVOKABLE QString tr(const QString& key, const QString& comment = {}) const {
        return QString::fromStdString(l10n_.localized(key.toStdString(), comment.toStdString()));
    }

    // The form of a text that fits the count `n` ("{count} readings"), by
    // the language's plural rule, with "{count}" filled in.
    Q_INVOKABLE QString trn(const QString& singular, const QString& plural, qint64 n,
                            const QString& comment = {}) const {
        const std::string count = std::to_string(n);
        return QString::fromStdString(platform::fillPlaceholders(
            l10n_.localizedPlural(singular.toStdString(), plural.toStdString(), n, comment.toStdString()),
            {{"count", count}}));
    }

    // `text` with each "{name}" replaced by values[name], for a translated
    // sentence that holds values ("Saved to {name}").
    Q_INVOKABLE QString fill(const QString& text, const QVariantMap& values) const {
        std::vector<std::pair<std::string, std::string>> owned;
        for (auto it = values.begin(); it != values.end(); ++it) {
            owned.emplace_back(it.key().toStdString(), it.value().toString().toStdString());
        }
        platform::PlaceholderValues named(owned.begin(), owned.end());
        return QString::fromStdString(platform::fillPlaceholders(text.toStdString(), named));
    }

    // `value` with `fraction` decimals and the language's separators
    // ("12,500" in English, "12 500" in Swedish, "12.500" in German).
    Q_INVOKABLE QString number(double value, int fraction = 0) const {
        numbers_.setMinimumFractionDigits(fraction);
        numbers_.setMaximumFractionDigits(fraction);
        return QString::fromStdString(numbers_.stringFromNumber(value));
    }

private:
    const platform::Localization& l10n_;
    mutable platform::NumberFormatter numbers_;
};

}  // namespace quillow::desktop
