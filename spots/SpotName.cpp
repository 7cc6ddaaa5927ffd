#include "spots/SpotName.h"

#include "platform/preferences/PreferencesJsonText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

namespace quillow::spots {

namespace {

// Far beyond any name: refused before any work, so a pasted book costs nothing.
constexpr std::size_t kMaxInputBytes = 1 << 20;

SpotNameCheck refused(std::string problem) {
    SpotNameCheck check;
    check.problem = std::move(problem);
    return check;
}

SpotNameCheck refusedAsTooLong(std::size_t codePoints) {
    SpotNameCheck check = refused("A spot name can be at most " + std::to_string(kMaxSpotNameLength) +
                                  " characters long; this one has " + std::to_string(codePoints) + ".");
    check.tooLong = true;
    return check;
}

// The embeddings, overrides and isolates (U+202A to U+202E, U+2066 to
// U+2069): one of them makes a name show in another order than it is
// stored, so "Kitchen" could show as someone else's file name. The marks
// U+200E and U+200F only steer neutral characters and stay allowed.
bool isDirectionOverride(UChar32 c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// Something that draws ink: not a space, not a format or default-ignorable
// character (zero-width space, word joiner, Hangul filler).
bool isVisible(UChar32 c, UCharCategory type) {
    return !u_isUWhiteSpace(c) && type != U_FORMAT_CHAR && type != U_SPACE_SEPARATOR && type != U_UNASSIGNED &&
           !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace

SpotNameCheck checkSpotName(std::string_view typed) {
    if (typed.empty()) {
        return refused("A spot needs a name.");
    }
    if (typed.size() > kMaxInputBytes) {
        return refusedAsTooLong(typed.size());
    }
    // Strict conversion: ill-formed UTF-8 is refused, not silently replaced.
    std::unique_ptr<UChar[]> units(new UChar[typed.size() + 1]);
    int32_t unitCount = 0;
    UErrorCode status = U_ZERO_ERROR;
    ::u_strFromUTF8(units.get(), static_cast<int32_t>(typed.size() + 1), &unitCount, typed.data(),
                    static_cast<int32_t>(typed.size()), &status);
    if (U_FAILURE(status)) {
        return refused("A spot name must be UTF-8 text.");
    }
    const icu::UnicodeString original(units.get(), unitCount);

    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) {
        return refused("Spot names cannot be checked: the Unicode data is missing.");
    }
    const icu::UnicodeString composed = nfc->normalize(original, status);
    if (U_FAILURE(status)) {
        return refused("A spot name must be UTF-8 text.");
    }

    int32_t start = 0;
    int32_t end = composed.length();
    while (start < end && u_isUWhiteSpace(composed.char32At(start))) {
        start = composed.moveIndex32(start, 1);
    }
    while (end > start) {
        const int32_t before = composed.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(composed.char32At(before))) {
            break;
        }
        end = before;
    }
    const icu::UnicodeString trimmed(composed, start, end - start);
    if (trimmed.isEmpty()) {
        return refused("A spot needs a name.");
    }
    const auto codePoints = static_cast<std::size_t>(trimmed.countChar32());
    if (codePoints > kMaxSpotNameLength) {
        return refusedAsTooLong(codePoints);
    }
    bool visible = false;
    for (int32_t i = 0; i < trimmed.length(); i = trimmed.moveIndex32(i, 1)) {
        const UChar32 c = trimmed.char32At(i);
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR) {
            return refused("A spot name cannot hold line breaks, tabs or other control characters.");
        }
        if (isDirectionOverride(c)) {
            return refused("A spot name cannot hold characters that change the direction of the text.");
        }
        visible = visible || isVisible(c, type);
    }
    if (!visible) {
        return refused("A spot name needs at least one visible character.");
    }

    SpotNameCheck check;
    trimmed.toUTF8String(check.name);
    folding->normalize(trimmed, status).toUTF8String(check.key);
    if (U_FAILURE(status)) {
        return refused("A spot name must be UTF-8 text.");
    }
    return check;
}

bool isWellFormedUtf8(std::string_view text) { return platform::firstInvalidUtf8(text) == std::string_view::npos; }

}  // namespace quillow::spots
