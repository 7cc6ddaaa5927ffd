#include "platform/camera/PhotoTimeTaken.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace quillow::platform {

namespace {

using namespace std::chrono;

// The digits of text[at, at + count) as a number, or -1.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

constexpr days kDoubtAhead{1};
constexpr sys_days kEarliestBelievable = year{1990} / January / 1;

}  // namespace

std::optional<ExifLocalTime> parseExifDateTime(std::string_view text, std::string_view subSeconds) {
    // Some writers pad the fixed 19 characters with a NUL or spaces.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    if (text.size() != 19) return std::nullopt;
    const char dateSeparator = text[4];
    if ((dateSeparator != ':' && dateSeparator != '-') || text[7] != dateSeparator) return std::nullopt;
    if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') return std::nullopt;
    const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const int h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    if (h > 23 || mi > 59 || s > 60) return std::nullopt;  // 60: a leap second, read as the next minute
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || y < 1) return std::nullopt;
    ExifLocalTime local;
    local.asIfUtc = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
    // Sub-seconds are the decimal fraction's digits: "5" is 500 ms, "045" is 45 ms.
    int fraction = 0, scale = 100;
    for (const char c : subSeconds) {
        if (c == ' ' || c == '\0') break;
        if (!std::isdigit(static_cast<unsigned char>(c))) return local;  // a damaged fraction is left out
        fraction += (c - '0') * scale;
        scale /= 10;
    }
    local.fraction = milliseconds{fraction};
    return local;
}

std::optional<int> parseExifOffset(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    const int h = digits(text, 1, 2), m = digits(text, 4, 2);
    if (h < 0 || m < 0 || m > 59 || h * 60 + m > 14 * 60) return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * (h * 60 + m);
}

int systemOffsetForLocalTime(sys_seconds localAsIfUtc) {
    const std::time_t asIfUtc = system_clock::to_time_t(localAsIfUtc);
    std::tm fields{};
    if (!gmtime_r(&asIfUtc, &fields)) return 0;
    fields.tm_isdst = -1;  // let the zone's rules decide
    const std::time_t instant = std::mktime(&fields);
    if (instant == static_cast<std::time_t>(-1)) return 0;
    return systemOffsetAt(time_point_cast<seconds>(system_clock::from_time_t(instant)));
}

int systemOffsetAt(sys_seconds instant) {
    const std::time_t t = system_clock::to_time_t(instant);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

PhotoTimeTaken photoTimeTaken(const PhotoExifReading& exif, const TimeTakenContext& context) {
    PhotoTimeTaken taken;
    if (const auto local = parseExifDateTime(exif.dateTimeOriginal, exif.subSecTimeOriginal)) {
        if (const auto offset = parseExifOffset(exif.offsetTimeOriginal)) {
            taken.source = TimeTakenSource::ExifWithOffset;
            taken.offsetMinutes = *offset;
        } else {
            taken.source = TimeTakenSource::ExifLocalZone;
            taken.offsetMinutes = context.zoneForLocal ? context.zoneForLocal(local->asIfUtc) : 0;
        }
        taken.utc = time_point_cast<milliseconds>(local->asIfUtc) + local->fraction - minutes{taken.offsetMinutes};
    } else if (context.fileModified) {
        taken.source = TimeTakenSource::FileModified;
        taken.utc = *context.fileModified;
        taken.offsetMinutes = context.zoneAt ? context.zoneAt(floor<seconds>(taken.utc)) : 0;
    } else {
        return taken;
    }
    if (taken.utc > context.now + kDoubtAhead) {
        taken.doubt = TimeTakenDoubt::InFuture;
    } else if (taken.utc < kEarliestBelievable) {
        taken.doubt = TimeTakenDoubt::Before1990;
    }
    return taken;
}

std::string PhotoTimeTaken::iso8601() const {
    if (source == TimeTakenSource::Unknown) return {};
    const auto local = utc + minutes{offsetMinutes};
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    char text[64];
    const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                               static_cast<int>(time.seconds().count()));
    if (const auto ms = time.subseconds().count(); ms != 0) {
        length +=
            std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%03d", static_cast<int>(ms));
    }
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02d:%02d",
                  offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::string_view timeTakenSourceName(TimeTakenSource source) {
    switch (source) {
        case TimeTakenSource::ExifWithOffset: return "exif";
        case TimeTakenSource::ExifLocalZone: return "exif-local-zone";
        case TimeTakenSource::FileModified: return "file-modified";
        case TimeTakenSource::Unknown: break;
    }
    return "unknown";
}

std::string_view timeTakenDoubtName(TimeTakenDoubt doubt) {
    switch (doubt) {
        case TimeTakenDoubt::InFuture: return "in-future";
        case TimeTakenDoubt::Before1990: return "before-1990";
        case TimeTakenDoubt::None: break;
    }
    return "";
}

}  // namespace quillow::platform
