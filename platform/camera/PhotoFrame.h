#pragma once

#include "platform/camera/JpegLimits.h"
#include "platform/camera/SampleBuffer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quillow::platform {

// The longest side a photo frame keeps; larger photos are scaled down.
constexpr int kPhotoFrameMaxSide = 1920;

// Reads a JPEG photo as one camera frame: its pixels as a full-range BT.601
// 4:2:0 buffer (chroma averaged per 2×2 block), scaled down to at most
// kPhotoFrameMaxSide on the long side, and its EXIF exposure (brightness
// value, exposure time, f-number, ISO) as the frame's attachments. A photo
// without EXIF gives attachments without an EXIF dictionary; a tag the photo
// lacks is left out of the dictionary, never made up. presentationTime is 0.
//
// A file that cannot be opened, is not a JPEG, is corrupt, ends before its
// image data does or goes past `limits` gives nullopt with the reason in
// `error` (when not null). One that lacks only its end marker is read.
// Safe to call on any thread.
std::optional<SampleBuffer> loadPhotoFrame(const std::filesystem::path& path, std::string* error,
                                           const JpegLimits& limits = {});

}  // namespace quillow::platform
