#pragma once

// What one photo file holds for a reading, read once on a worker thread:
// everything a row needs for any mode, and no pixels.

#include "photos/NoReading.h"
#include "platform/camera/JpegLimits.h"
#include "platform/camera/PhotoExposure.h"
#include "platform/camera/PhotoGlance.h"
#include "platform/camera/PhotoTimeTaken.h"
#include "platform/imaging/AreaAverage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillow::photos {

struct PhotoReadLimits {
    platform::JpegLimits decoder;
    // Far beyond a phone's photo (a 12-megapixel JPEG is 3–6 MB, a 48 MP
    // HEIC under 20 MB); the HEIC reader refuses the same size.
    std::uintmax_t maxFileBytes = 256ull << 20;
};

struct PhotoFacts {
    std::uintmax_t fileBytes = 0;
    std::string contentHash;  // SHA-256 of the file's bytes, hex; empty when not read
    std::optional<platform::PhotoTimeTaken> timeTaken;

    // The exposure tags as the photo holds them (none made up), the
    // exposure worked out from them, and the photo's own size.
    platform::Attachments attachments;
    platform::PhotoExposure exposure;
    int width = 0, height = 0;
    // The average colour of the centre square the measurement screen
    // analyses, and what it was taken from.
    std::optional<platform::imaging::Rgba8> centreColour;
    platform::GlanceSource colourSource = platform::GlanceSource::ScaledDecode;

    // Set when there can be no reading, with the detail in English.
    NoReading refused = NoReading::None;
    std::string problem;
};

// Reads the photo at `path`: its bytes hashed, a glance at its preview or a
// reduced decode, its time taken. Never throws; a file that is not a photo,
// too large, unreadable or lacks an exposure says so in `refused`.
PhotoFacts readPhotoFacts(const std::filesystem::path& path, const PhotoReadLimits& limits,
                          const platform::TimeTakenContext& time);

// The average colour of the centre square the measurement screen analyses
// (500 points of a frame at most kPhotoFrameMaxSide wide) in a small picture
// of a photo of the given size: the square scaled alike, averaged after the
// same 4:2:0 conversion the photo camera's frames go through.
std::optional<platform::imaging::Rgba8> centreColourOf(const platform::RgbPicture& picture, int photoWidth,
                                                       int photoHeight);

// Which NoReading a reader's reason stands for: limits passed are TooLarge,
// "not a JPEG or HEIC photo" and a file of another kind NotAPhoto, anything
// else Unreadable.
NoReading classifyReadProblem(const std::string& problem);

}  // namespace quillow::photos
