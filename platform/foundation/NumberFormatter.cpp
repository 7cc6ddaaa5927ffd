#include "platform/foundation/NumberFormatter.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace quillow::platform {

namespace {

// ICU refuses more fraction digits than this.
constexpr int kMaxFractionDigits = 999;

int clampDigits(int digits) { return std::clamp(digits, 0, kMaxFractionDigits); }

struct StyleDefaults {
    int minFraction;
    int maxFraction;
};

StyleDefaults defaultsFor(NumberFormatter::Style style) {
    return style == NumberFormatter::Style::Decimal ? StyleDefaults{0, 3} : StyleDefaults{0, 0};
}

// Only if ICU fails outright; keeps the screen showing a number.
std::string plainDigits(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return result.ec == std::errc{} ? std::string(buffer.data(), result.ptr) : std::string();
}

}  // namespace

struct NumberFormatter::Impl {
    // A display shows the same few values frame after frame; this many covers
    // a reading that flickers between neighbours.
    static constexpr std::size_t kCacheSize = 8;

    struct CachedText {
        // Keyed by bit pattern, so NaN finds itself and -0 stays apart from 0.
        std::uint64_t bits = 0;
        std::string text;
        bool used = false;
    };

    icu::number::LocalizedNumberFormatter formatter;
    // The settings `formatter` and `cache` belong to.
    Style style;
    int minFraction;
    int maxFraction;
    std::array<CachedText, kCacheSize> cache;
    std::size_t nextSlot = 0;

    bool builtFor(Style s, int min, int max) const { return s == style && min == minFraction && max == maxFraction; }

    std::string format(double value) const {
        UErrorCode status = U_ZERO_ERROR;
        const icu::number::FormattedNumber formatted = formatter.formatDouble(value, status);
        const icu::UnicodeString text = formatted.toTempString(status);
        if (U_FAILURE(status)) {
            return plainDigits(value);
        }
        std::string utf8;
        text.toUTF8String(utf8);
        return utf8;
    }
};

NumberFormatter::NumberFormatter(std::string locale) : locale_(std::move(locale)) {}

NumberFormatter::~NumberFormatter() = default;

// The setters only record the settings; the ICU formatter is rebuilt on the
// next format if they differ from what it was built with. Callers that set up
// the formatter every frame, even through intermediate settings, pay nothing.
void NumberFormatter::setNumberStyle(Style style) {
    // Choosing a style also restores that style's fraction digits.
    const auto defaults = defaultsFor(style);
    style_ = style;
    minFraction_ = defaults.minFraction;
    maxFraction_ = defaults.maxFraction;
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    minFraction_ = clampDigits(digits);
    maxFraction_ = std::max(maxFraction_, minFraction_);
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    maxFraction_ = clampDigits(digits);
    minFraction_ = std::min(minFraction_, maxFraction_);
}

std::string NumberFormatter::stringFromNumber(double value) const {
    if (!impl_ || !impl_->builtFor(style_, minFraction_, maxFraction_)) {
        const icu::Locale locale = locale_.empty() ? icu::Locale::getDefault() : icu::Locale(locale_.c_str());
        impl_ = std::make_unique<Impl>(
            Impl{icu::number::NumberFormatter::withLocale(locale)
                     .grouping(style_ == Style::Decimal ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
                     .precision(icu::number::Precision::minMaxFraction(minFraction_, maxFraction_))
                     .roundingMode(UNUM_ROUND_HALFEVEN),
                 style_,
                 minFraction_,
                 maxFraction_,
                 {},
                 0});
    }

    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (const auto& entry : impl_->cache) {
        if (entry.used && entry.bits == bits) {
            return entry.text;
        }
    }
    auto& slot = impl_->cache[impl_->nextSlot];
    impl_->nextSlot = (impl_->nextSlot + 1) % Impl::kCacheSize;
    slot = {bits, impl_->format(value), true};
    return slot.text;
}

}  // namespace quillow::platform
