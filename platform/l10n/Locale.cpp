#include "platform/l10n/Locale.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/ulocdata.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace quillow::platform {

struct Locale::Impl {
    icu::Locale locale;
    // Built once: creating a collator loads and parses tailoring data. Null
    // only when ICU has no collation data at all.
    std::unique_ptr<icu::Collator> collator;
};

namespace {

icu::StringPiece piece(std::string_view text) { return {text.data(), static_cast<std::int32_t>(text.size())}; }

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// POSIX names carry a codeset (".UTF-8") and maybe a modifier ("@euro")
// that mean nothing to ICU. ICU keywords ("@rg=gbzzzz") contain '=' and stay.
std::string withoutPosixParts(std::string name) {
    if (const auto at = name.find('@'); at != std::string::npos && name.find('=', at) == std::string::npos) {
        name.erase(at);
    }
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        const auto at = name.find('@', dot);
        name.erase(dot, at == std::string::npos ? std::string::npos : at - dot);
    }
    return name;
}

icu::Locale toIcuLocale(std::string_view id) {
    const std::string name = withoutPosixParts(std::string(id));
    if (name == "C" || name == "POSIX") {
        return icu::Locale::getRoot();
    }
    if (name.find('-') != std::string::npos && name.find_first_of("_@") == std::string::npos) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale tagged = icu::Locale::forLanguageTag(name, status);
        if (U_SUCCESS(status) && !tagged.isBogus()) {
            return tagged;
        }
    }
    icu::Locale canonical = icu::Locale::createCanonical(name.c_str());
    return canonical.isBogus() ? icu::Locale::getRoot() : canonical;
}

std::string environmentLocale() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

std::optional<std::string> unicodeKeyword(const icu::Locale& locale, const char* key) {
    UErrorCode status = U_ZERO_ERROR;
    auto value = locale.getUnicodeKeywordValue<std::string>(key, status);
    if (U_FAILURE(status) || value.empty()) {
        return std::nullopt;
    }
    return value;
}

// "gbzzzz" -> "GB", "419zzzz" -> "419": a region subtag, then a subdivision.
std::optional<std::string> regionOfSubdivision(std::string_view value) {
    if (value.size() >= 3 && isDigit(value[0]) && isDigit(value[1]) && isDigit(value[2])) {
        return std::string(value.substr(0, 3));
    }
    if (value.size() >= 2 && isLetter(value[0]) && isLetter(value[1])) {
        return std::string{asciiUpper(value[0]), asciiUpper(value[1])};
    }
    return std::nullopt;
}

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

Locale::Locale(std::string_view id) : impl_(std::make_unique<Impl>()) {
    impl_->locale = toIcuLocale(id.empty() ? std::string_view(environmentLocale()) : id);
    const char* name = impl_->locale.getName();
    id_ = *name != '\0' ? name : "root";

    UErrorCode status = U_ZERO_ERROR;
    impl_->collator.reset(icu::Collator::createInstance(impl_->locale, status));
    if (U_FAILURE(status)) {
        impl_->collator.reset();
    }
    if (impl_->collator) {
        impl_->collator->setStrength(icu::Collator::SECONDARY);
    }
}

Locale Locale::fromEnvironment() { return Locale(environmentLocale()); }

Locale::~Locale() = default;
Locale::Locale(Locale&&) noexcept = default;
Locale& Locale::operator=(Locale&&) noexcept = default;

std::optional<bool> Locale::usesMetricSystem() const {
    const icu::Locale& locale = impl_->locale;
    if (*locale.getLanguage() == '\0' && *locale.getCountry() == '\0') {
        return std::nullopt;
    }
    if (const auto system = unicodeKeyword(locale, "ms")) {
        if (*system == "metric" || *system == "uksystem") {
            return true;
        }
        if (*system == "ussystem") {
            return false;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const UMeasurementSystem system = ulocdata_getMeasurementSystem(locale.getName(), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    switch (system) {
        case UMS_SI:
        case UMS_UK: return true;
        case UMS_US: return false;
        default: return std::nullopt;
    }
}

std::optional<std::string> Locale::countryCode() const {
    const char* country = impl_->locale.getCountry();
    return *country != '\0' ? std::optional<std::string>(country) : std::nullopt;
}

std::optional<std::string> Locale::regionCode() const {
    if (const auto subdivision = unicodeKeyword(impl_->locale, "rg")) {
        if (auto region = regionOfSubdivision(*subdivision)) {
            return region;
        }
    }
    return countryCode();
}

int Locale::localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) const {
    if (impl_->collator) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = impl_->collator->compareUTF8(piece(a), piece(b), status);
        if (U_SUCCESS(status)) {
            return static_cast<int>(result);
        }
    }
    return sign(fold(a).compare(fold(b)));
}

std::string Locale::fold(std::string_view text) {
    if (isAscii(text)) {
        std::string folded(text);
        std::transform(folded.begin(), folded.end(), folded.begin(), asciiLower);
        return folded;
    }

    icu::UnicodeString source = icu::UnicodeString::fromUTF8(piece(text));
    // Case first: full folding may produce a letter plus a combining mark
    // ("İ" -> "i" U+0307), which the next steps then remove.
    source.foldCase();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(source, status) : source;
    if (U_FAILURE(status)) {
        decomposed = source;
    }

    icu::UnicodeString kept;
    for (std::int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            kept.append(c);
        }
        i += U16_LENGTH(c);
    }
    std::string folded;
    kept.toUTF8String(folded);
    return folded;
}

}  // namespace quillow::platform
