#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillow::platform {

// The localization lookup: a user-visible text by its key (the English text
// or a short key such as "textA4"), with the translator's comment. A key
// without a translation yields the key itself.
//
// Texts are whole sentences; the values they hold are named placeholders
// ("{count} readings", "Saved to {name}") filled in after the lookup with
// fillPlaceholders, so a translator can move them where the language wants.
class Localization {
public:
    virtual ~Localization() = default;
    virtual std::string localized(std::string_view key, std::string_view comment = {}) const = 0;

    // The form of a text that fits the number `n`, by the language's plural
    // rule; `singular` is the key, `plural` the English form for other
    // numbers. Without a translation: `singular` for 1, else `plural`.
    virtual std::string localizedPlural(std::string_view singular, std::string_view plural, std::int64_t n,
                                        std::string_view comment = {}) const {
        (void)comment;
        return std::string(n == 1 ? singular : plural);
    }
};

using PlaceholderValues = std::vector<std::pair<std::string_view, std::string_view>>;

// `text` with every "{name}" whose name is given replaced by its value, in
// one pass (a value holding braces is not filled again). Unknown or unclosed
// placeholders stay as they are, so a translator's typo shows rather than
// vanishes.
std::string fillPlaceholders(std::string_view text, const PlaceholderValues& values);

// A catalogue held in memory, for tests and for hosts that build one by hand.
// Plural forms follow the rule of English, Swedish and German: the first
// form for 1, the second for every other number.
class InMemoryCatalogue final : public Localization {
public:
    InMemoryCatalogue() = default;
    InMemoryCatalogue(std::initializer_list<std::pair<const std::string, std::string>> entries);

    void add(std::string key, std::string value);
    // The translated forms of a plural text keyed by its English singular.
    void addPlural(std::string singular, std::vector<std::string> forms);
    std::string localized(std::string_view key, std::string_view comment = {}) const override;
    std::string localizedPlural(std::string_view singular, std::string_view plural, std::int64_t n,
                                std::string_view comment = {}) const override;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> plurals_;
};

}  // namespace quillow::platform
