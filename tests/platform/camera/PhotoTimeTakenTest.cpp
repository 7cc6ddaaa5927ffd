// When a photo was taken: EXIF's time with its offset, else in the
// computer's zone, else the file's time; doubtful times kept and flagged.

#include "platform/camera/PhotoTimeTaken.h"
#include "platform/camera/PhotoExif.h"
#include "tests/platform/camera/PhotoWriter.h"

#include <gtest/gtest.h>

namespace quillow::platform {
namespace {

using namespace std::chrono;
using namespace photo_testing;

// sys_days counts calendar days in UTC, so the fields are read as UTC and no zone of the test
// machine enters. An hour past 23 would simply carry into the next day, which is why expected
// values are written out already shifted.
TimePoint at(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    return time_point_cast<milliseconds>(sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}) +
           milliseconds{ms};
}

// A computer in Stockholm without its rules: +01:00, always.
TimeTakenContext context(std::optional<TimePoint> modified = std::nullopt) {
    TimeTakenContext c;
    // A fixed now keeps the limit for future dates independent of the clock of the machine running
    // the tests.
    c.now = at(2026, 12, 18, 9, 0, 0);
    c.fileModified = modified;
    // Offsets are in minutes east of UTC, so 60 is +01:00. Both lookups give the same answer for
    // any moment, so no daylight saving can shift an expected value.
    c.zoneForLocal = [](sys_seconds) { return 60; };
    c.zoneAt = [](sys_seconds) { return 60; };
    return c;
}

// An omitted argument leaves an empty string, the same value the reader gives for a tag the photo
// lacks.
PhotoExifReading exif(std::string date, std::string offset = {}, std::string subSeconds = {}) {
    PhotoExifReading reading;
    reading.dateTimeOriginal = std::move(date);
    reading.offsetTimeOriginal = std::move(offset);
    reading.subSecTimeOriginal = std::move(subSeconds);
    return reading;
}

// Each row checks the source chosen, the moment in UTC and the printed text together. The text
// keeps the local clock time with its offset: 14:03:22 at +02:00 is 12:03:22 UTC but still prints
// as 14:03:22.
TEST(PhotoTimeTaken, FoundFromTheBestSourceThePhotoHas) {
    const auto modified = at(2025, 3, 1, 8, 0, 0);
    struct Case {
        const char* what;
        PhotoExifReading exif;
        TimeTakenSource source;
        TimePoint utc;
        std::string iso;
    };
    // Sub-seconds are the digits after a decimal point, so "045" is 45 ms and "5" is 500 ms. A
    // west offset is added to reach UTC: 14:03:22 at -05:30 gives 19:33:22. When the date is
    // unusable its offset goes too: the 30 February row prints the file's 08:00 UTC as
    // 09:00+01:00, not at +02:00.
    const Case cases[] = {
        {"with offset and sub-seconds", exif("2024:05:01 14:03:22", "+02:00", "045"), TimeTakenSource::ExifWithOffset,
         at(2024, 5, 1, 12, 3, 22, 45), "2024-05-01T14:03:22.045+02:00"},
        {"west of UTC, one digit of fraction", exif("2024:05:01 14:03:22", "-05:30", "5"),
         TimeTakenSource::ExifWithOffset, at(2024, 5, 1, 19, 33, 22, 500), "2024-05-01T14:03:22.500-05:30"},
        {"no offset: the computer's zone", exif("2024:05:01 14:03:22"), TimeTakenSource::ExifLocalZone,
         at(2024, 5, 1, 13, 3, 22), "2024-05-01T14:03:22+01:00"},
        {"a damaged offset counts as none", exif("2024:05:01 14:03:22", "+2:00"), TimeTakenSource::ExifLocalZone,
         at(2024, 5, 1, 13, 3, 22), "2024-05-01T14:03:22+01:00"},
        {"dashes in the date", exif("2024-05-01 14:03:22", "Z"), TimeTakenSource::ExifLocalZone,
         at(2024, 5, 1, 13, 3, 22), "2024-05-01T14:03:22+01:00"},
        {"blank time: the file's", exif("    :  :     :  :  "), TimeTakenSource::FileModified, modified,
         "2025-03-01T09:00:00+01:00"},
        {"impossible date: the file's", exif("2024:02:30 10:00:00", "+02:00"), TimeTakenSource::FileModified, modified,
         "2025-03-01T09:00:00+01:00"},
        {"no tag: the file's", exif(""), TimeTakenSource::FileModified, modified, "2025-03-01T09:00:00+01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PhotoTimeTaken taken = photoTimeTaken(c.exif, context(modified));
        EXPECT_EQ(taken.source, c.source);
        EXPECT_EQ(taken.utc, c.utc);
        EXPECT_EQ(taken.iso8601(), c.iso);
        // Every time in the table lies between 1990 and the fixed now, so none may be flagged.
        EXPECT_EQ(taken.doubt, TimeTakenDoubt::None);
    }
    // With neither a tag nor a file time the answer stays Unknown and prints as nothing, instead
    // of falling back to now.
    const PhotoTimeTaken none = photoTimeTaken(exif(""), context());
    EXPECT_EQ(none.source, TimeTakenSource::Unknown);
    EXPECT_EQ(none.iso8601(), "");
}

// Both limits are inclusive. With now at 09:00:00 on 18 December, exactly one day later is still
// accepted, and so is the first second of 1990, while one second before that is flagged.
TEST(PhotoTimeTaken, TimesInTheFutureOrBefore1990AreKeptAndFlagged) {
    struct Case {
        const char* date;
        TimeTakenDoubt doubt;
    };
    const Case cases[] = {
        {"2026:12:19 09:00:00", TimeTakenDoubt::None},      // a camera a zone ahead: within the day allowed
        {"2026:12:19 11:00:01", TimeTakenDoubt::InFuture},  // past now + 1 day in UTC
        {"2031:01:01 00:00:00", TimeTakenDoubt::InFuture},
        {"1990:01:01 00:00:00", TimeTakenDoubt::None},
        {"1989:12:31 23:59:59", TimeTakenDoubt::Before1990},
        {"1970:01:01 00:00:00", TimeTakenDoubt::Before1990},  // a clock never set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The zero offset makes the written time equal to UTC, so rows compare directly with the
        // limits. No file time is given, so a refused date would show up as Unknown.
        const PhotoTimeTaken taken = photoTimeTaken(exif(c.date, "+00:00"), context());
        EXPECT_EQ(taken.source, TimeTakenSource::ExifWithOffset);
        EXPECT_EQ(taken.doubt, c.doubt);
        // A doubtful date must not be replaced. Only the year is compared, because EXIF separates
        // the date with colons and ISO 8601 with dashes.
        EXPECT_EQ(taken.iso8601().substr(0, 4), std::string(c.date, 4));
    }
}

TEST(PhotoTimeTaken, ParsingRefusesWhatIsNotATime) {
    for (const char* text : {"", "2024:05:01", "2024:05:01 24:00:00", "2024:13:01 10:00:00", "2024:05:01 10:61:00",
                             "2024:05:01_10:00:00", "20x4:05:01 10:00:00", "2024:05:01 10:00:00 extra"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseExifDateTime(text));
    }
    // "+14:01" is one minute past the widest offset accepted; -14:00 below is still inside.
    for (const char* text : {"+14:01", "+02", "02:00", "+02:60", "+0a:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseExifOffset(text));
    }
    EXPECT_EQ(parseExifOffset("-14:00"), -840);
    // The explicit length of 7 takes in the NUL after the six characters; without it the view
    // would end before the NUL. The result is 5 * 60 + 45 = 345.
    EXPECT_EQ(parseExifOffset(std::string_view("+05:45\0", 7)), 345);
    // A trailing NUL or padding is how some cameras fill the fixed length.
    EXPECT_TRUE(parseExifDateTime(std::string_view("2024:05:01 14:03:22\0", 20)));
}

TEST(PhotoTimeTaken, TheTagsComeFromThePhotosExifBlockAsWritten) {
    PhotoExif tags;
    tags.brightness = Fraction{5, 1};
    tags.dateTimeOriginal = "2024:05:01 14:03:22";
    tags.offsetTimeOriginal = "+02:00";
    tags.subSecTimeOriginal = "045";
    const auto block = exifBlock(tags);
    const PhotoExifReading read = readPhotoExifFromBlock(block.data(), block.size());
    // exifBlock stores each text with its terminating NUL, which the reader has to strip for these
    // comparisons to hold.
    EXPECT_EQ(read.dateTimeOriginal, "2024:05:01 14:03:22");
    EXPECT_EQ(read.offsetTimeOriginal, "+02:00");
    EXPECT_EQ(read.subSecTimeOriginal, "045");

    // Without the tags nothing is made up (libexif would fill in "now").
    PhotoExif bare;
    // One unrelated tag keeps the EXIF directory in use, so the empty times below come from the
    // missing tags and not from an empty block.
    bare.brightness = Fraction{5, 1};
    const auto plain = exifBlock(bare);
    const PhotoExifReading none = readPhotoExifFromBlock(plain.data(), plain.size());
    EXPECT_EQ(none.dateTimeOriginal, "");
    EXPECT_EQ(none.offsetTimeOriginal, "");
}

}  // namespace
}  // namespace quillow::platform
