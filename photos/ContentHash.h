#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace quillow::photos {

// The SHA-256 of every byte of the open file, from its start, as 64 lowercase
// hex digits: two copies of one photo under any names hash alike, and a
// photo changed anywhere (its pixels, its EXIF) hashes differently. Nothing
// when the file cannot be read to its end.
std::optional<std::string> sha256OfFile(std::FILE* file);

// The SHA-256 of bytes in memory, the same way.
std::string sha256OfBytes(const void* data, std::size_t size);

}  // namespace quillow::photos
