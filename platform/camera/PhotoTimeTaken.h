#pragma once

#include "platform/camera/PhotoExif.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillow::platform {

// How a photo's time taken was found.
enum class TimeTakenSource {
    ExifWithOffset,  // DateTimeOriginal with its OffsetTimeOriginal
    ExifLocalZone,   // DateTimeOriginal without an offset: read in the computer's time zone
    FileModified,    // no usable DateTimeOriginal: the file's modification time
    Unknown,         // neither
};

// A time taken that is kept but may well be wrong: a camera clock never
// set (1970, 1980) or set ahead.
enum class TimeTakenDoubt {
    None,
    InFuture,    // more than a day after now: no time zone puts a fresh photo there
    Before1990,  // before 1 January 1990 UTC: older than any phone photo
};

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

struct PhotoTimeTaken {
    TimePoint utc{};
    int offsetMinutes = 0;  // east of UTC, of the local time the photo names
    TimeTakenSource source = TimeTakenSource::Unknown;
    TimeTakenDoubt doubt = TimeTakenDoubt::None;

    // ISO 8601 in the photo's own local time with its offset:
    // "2024-05-01T14:03:22.045+02:00" (milliseconds only when not 0); empty
    // when Unknown.
    std::string iso8601() const;
};

// A local calendar time as EXIF writes it, seconds since 1970 as if it were UTC.
struct ExifLocalTime {
    std::chrono::sys_seconds asIfUtc;
    std::chrono::milliseconds fraction{0};
};

// "YYYY:MM:DD HH:MM:SS" (a camera may put '-' for ':' in the date, or a 'T'
// for the space); nothing for anything else, an impossible date, or the
// blank "    :  :     :  :  " a camera writes when it does not know.
std::optional<ExifLocalTime> parseExifDateTime(std::string_view text, std::string_view subSeconds = {});
// "+HH:MM" or "-HH:MM" (up to ±14:00) in minutes; nothing otherwise.
std::optional<int> parseExifOffset(std::string_view text);

// The offset of the computer's time zone, in minutes east of UTC: for a
// local calendar time (as-if-UTC seconds) or for an instant.
using LocalZone = std::function<int(std::chrono::sys_seconds localAsIfUtc)>;
using InstantZone = std::function<int(std::chrono::sys_seconds instant)>;
int systemOffsetForLocalTime(std::chrono::sys_seconds localAsIfUtc);
int systemOffsetAt(std::chrono::sys_seconds instant);

struct TimeTakenContext {
    TimePoint now;
    std::optional<TimePoint> fileModified;
    LocalZone zoneForLocal = systemOffsetForLocalTime;
    InstantZone zoneAt = systemOffsetAt;
};

// When the photo was taken: its EXIF time with the offset it names, else in
// the computer's time zone, else the file's modification time, each marked
// as such; a doubtful time is kept and flagged.
PhotoTimeTaken photoTimeTaken(const PhotoExifReading& exif, const TimeTakenContext& context);

// "exif", "exif-local-zone", "file-modified", "unknown": the names the
// machine-readable outputs use.
std::string_view timeTakenSourceName(TimeTakenSource source);
std::string_view timeTakenDoubtName(TimeTakenDoubt doubt);

}  // namespace quillow::platform
