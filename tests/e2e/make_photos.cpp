// Writes the photos the photo scripts measure: a JPEG with a brightness
// value, one with only exposure time, f-number and ISO, one without EXIF,
// and a HEIC (when libheif can encode here).
//   e2e_make_photos FOLDER

#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/PhotoWriter.h"

#include <filesystem>
#include <iostream>

using namespace quillow::platform::photo_testing;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: e2e_make_photos FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Rgb leaf{70, 120, 50};

    PhotoExif bright;
    bright.brightness = Fraction{55, 10};
    writeFile(folder / "bv.jpg", encodeJpeg(96, 72, flat(leaf), bright));

    PhotoExif apex;
    apex.exposure = Fraction{1, 120};
    apex.fNumber = Fraction{18, 10};
    apex.iso = 50;
    writeFile(folder / "apex.jpg", encodeJpeg(96, 72, flat(leaf), apex));

    writeFile(folder / "noexif.jpg", encodeJpeg(96, 72, flat(leaf)));

    if (!canEncodeHeic()) {
        std::cerr << "e2e_make_photos: libheif cannot encode HEIC here\n";
        return 1;
    }
    PhotoExif heic;
    heic.brightness = Fraction{4, 1};
    writeFile(folder / "leaf.heic", encodeHeic(64, 64, leaf, heic));
    return 0;
}
