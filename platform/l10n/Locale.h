#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillow::platform {

// The user's regional settings, backed by ICU: measurement system, country
// and region, and the locale's rules for comparing and matching texts.
//
// Ids are ICU locale ids ("en_US", "sv_SE", "en_US@rg=gbzzzz"); POSIX names
// ("sv_SE.UTF-8", "de_DE@euro") and BCP 47 tags ("en-AU") are accepted and
// converted. "C" and "POSIX" are the root locale, which has no language and no
// country. One thread at a time.
class Locale {
public:
    // An empty id takes the locale from the environment (see fromEnvironment).
    explicit Locale(std::string_view id);
    // LC_ALL, else LANG; the root locale when neither names one.
    static Locale fromEnvironment();

    ~Locale();
    Locale(Locale&&) noexcept;
    Locale& operator=(Locale&&) noexcept;
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

    // The canonical ICU id, e.g. "sv_SE"; "root" for the root locale.
    const std::string& id() const { return id_; }

    // True for the metric system, false for the US customary one, nullopt
    // when the locale does not tell (the root locale) or ICU fails. A CLDR
    // "ms" keyword ("en_US@ms=metric") overrides the region's system. ICU
    // reports the United Kingdom's mixed system separately; it counts as
    // metric here (units that differ in the UK are decided per country).
    std::optional<bool> usesMetricSystem() const;

    // The country part of the id ("SE" for "sv_SE"); nullopt when the id has
    // none ("sv", "C").
    std::optional<std::string> countryCode() const;
    // The region whose conventions apply: the "rg" keyword's region when the
    // id has one ("en_US@rg=gbzzzz" -> "GB"), else the country.
    std::optional<std::string> regionCode() const;

    // <0, 0 or >0 as `a` sorts before, with or after `b` under the locale's
    // collation, ignoring case but not accents ("a" == "A", "a" < "ä").
    // UTF-8 input.
    int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) const;

    // The text with accents removed and case folded, for matching search
    // input ("Bárbara" -> "barbara", "Straße" -> "strasse"). The same for
    // every locale. UTF-8 in and out; invalid bytes become U+FFFD.
    static std::string fold(std::string_view text);

private:
    struct Impl;

    std::string id_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quillow::platform
