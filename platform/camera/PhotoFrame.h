#pragma once

#include "platform/camera/JpegLimits.h"
#include "platform/camera/SampleBuffer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillow::platform {

// The longest side a photo frame keeps; larger photos are scaled down.
constexpr int kPhotoFrameMaxSide = 1920;

// A photo read for the photo camera: its frame, how to turn the picture for
// viewing (EXIF orientation 1–8; the reading does not depend on it) and what
// in its EXIF could not be read.
struct LoadedPhoto {
    SampleBuffer frame;
    int orientation = 1;
    std::vector<std::string> notes;
};

// A JPEG or a HEIC/HEIF photo (told apart by their first bytes), as below.
std::optional<LoadedPhoto> loadPhoto(const std::filesystem::path& path, std::string* error,
                                     const JpegLimits& limits = {});

// Reads a JPEG photo as one camera frame: its pixels as a full-range BT.601
// 4:2:0 buffer (chroma averaged per 2×2 block), scaled down to at most
// kPhotoFrameMaxSide on the long side, and its EXIF exposure (brightness
// value, exposure time, f-number, ISO) as the frame's attachments. A photo
// without EXIF gives attachments without an EXIF dictionary; a tag the photo
// lacks is left out of the dictionary, never made up. presentationTime is 0.
//
// A file that cannot be opened, is no regular file (a named pipe, a device:
// refused before a byte is read), is not a JPEG, is corrupt, ends before its
// image data does or goes past `limits` gives nullopt with the reason in
// `error` (when not null). One that lacks only its end marker is read.
// Safe to call on any thread.
std::optional<SampleBuffer> loadPhotoFrame(const std::filesystem::path& path, std::string* error,
                                           const JpegLimits& limits = {});

}  // namespace quillow::platform
