// Writes the photos the photo scripts measure: a JPEG with a brightness
// value, one with only exposure time, f-number and ISO, one without EXIF,
// ones that cannot be measured (ISO 0, no ISO, a HEIC with an exposure time
// of 0), one whose brightness value is marked unknown, a named pipe named
// like a photo, alone and in a folder, and a HEIC (when libheif can encode
// here). With a second folder, a walk through a home for the Photos screen
// goes there (kept apart, so the folder above keeps its count of photos).
//   e2e_make_photos FOLDER [WALK_FOLDER]

#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/PhotoWriter.h"

#include <filesystem>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>

using namespace quillow::platform::photo_testing;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: e2e_make_photos FOLDER [WALK_FOLDER]\n";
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

    // f/2, 1/50 s, ISO 100: Bv 2.64.
    PhotoExif iso0 = apex;
    iso0.exposure = Fraction{1, 50};
    iso0.fNumber = Fraction{2, 1};
    iso0.iso = 0;
    writeFile(folder / "iso0.jpg", encodeJpeg(96, 72, flat(leaf), iso0));
    PhotoExif noIso = iso0;
    noIso.iso.reset();
    writeFile(folder / "no_iso.jpg", encodeJpeg(96, 72, flat(leaf), noIso));
    PhotoExif unknown = iso0;
    unknown.iso = 100;
    unknown.brightness = Fraction{0xFFFFFFFF, 100};
    writeFile(folder / "unknown_bv.jpg", encodeJpeg(96, 72, flat(leaf), unknown));

    // Named pipes: reading one would wait for a writer for ever.
    const auto pipe = [](const std::filesystem::path& path) {
        std::filesystem::remove(path);
        if (::mkfifo(path.c_str(), 0600) != 0) {
            std::cerr << "e2e_make_photos: cannot make the named pipe " << path << '\n';
            return false;
        }
        return true;
    };
    const auto withPipe = folder / "with_pipe";
    std::filesystem::create_directories(withPipe);
    writeFile(withPipe / "a.jpg", encodeJpeg(96, 72, flat(leaf), bright));
    if (!pipe(folder / "pipe.jpg") || !pipe(withPipe / "b.jpg")) return 1;

    if (!canEncodeHeic()) {
        std::cerr << "e2e_make_photos: libheif cannot encode HEIC here\n";
        return 1;
    }
    PhotoExif heic;
    heic.brightness = Fraction{4, 1};
    writeFile(folder / "leaf.heic", encodeHeic(64, 64, leaf, heic));
    PhotoExif t0 = iso0;
    t0.exposure = Fraction{0, 1};
    t0.iso = 100;
    writeFile(folder / "t0.heic", encodeHeic(64, 64, leaf, t0));
    if (argc == 2) return 0;

    // A walk through a home for the Photos screen: each photo taken at its
    // own time, a copy of one under another name, and a text file named like
    // a photo. The files' dates are fixed, so a photo without a time taken
    // reads the same in every run.
    constexpr time_t kWalkFileTime = 1796817600;  // 2026-12-09 12:00 UTC
    const std::filesystem::path walk = argv[2];
    std::filesystem::remove_all(walk);
    std::filesystem::create_directories(walk / "upstairs");
    PhotoExif kitchen = bright;
    kitchen.dateTimeOriginal = "2026:12:10 09:15:00";
    kitchen.offsetTimeOriginal = "+01:00";
    const auto kitchenPhoto = encodeJpeg(96, 72, flat(leaf), kitchen);
    writeFile(walk / "kitchen.jpg", kitchenPhoto);
    writeFile(walk / "kitchen copy.jpg", kitchenPhoto);
    PhotoExif window = apex;
    window.dateTimeOriginal = "2026:12:10 09:20:00";
    writeFile(walk / "window.jpg", encodeJpeg(96, 72, flat({200, 200, 210}), window));
    writeFile(walk / "hall.jpg", encodeJpeg(96, 72, flat(leaf)));
    PhotoExif stairs = iso0;
    stairs.dateTimeOriginal = "2026:12:10 09:25:00";
    stairs.offsetTimeOriginal = "+01:00";
    writeFile(walk / "stairs.jpg", encodeJpeg(96, 72, flat(leaf), stairs));
    PhotoExif bedroom = heic;
    bedroom.dateTimeOriginal = "2026:12:10 09:30:00";
    bedroom.offsetTimeOriginal = "+01:00";
    writeFile(walk / "upstairs" / "bedroom.heic", encodeHeic(64, 64, {180, 90, 200}, bedroom));
    writeFile(walk / "notes.jpg",
              std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'h', 'o', 't', 'o', '\n'});
    for (const auto& entry : std::filesystem::recursive_directory_iterator(walk)) {
        if (!entry.is_regular_file()) continue;
        const struct timespec times[2] = {{kWalkFileTime, 0}, {kWalkFileTime, 0}};
        if (::utimensat(AT_FDCWD, entry.path().c_str(), times, 0) != 0) {
            std::cerr << "e2e_make_photos: cannot date " << entry.path() << '\n';
            return 1;
        }
    }
    return 0;
}
