// HEIC photos, the exposure a photo gives, folders of photos, and the bad
// input a photo can bring.

#include "CaptureFakes.h"
#include "platform/camera/Capture.h"
#include "platform/camera/HeifFrame.h"
#include "platform/camera/PhotoAlbum.h"
#include "platform/camera/PhotoExposure.h"
#include "platform/camera/PhotoFrame.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The HEVC encoder these tests make their HEIC photos with keeps an
// allocation until process exit: the library's, not ours, so the leak checker
// of the address-sanitizer build skips it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

namespace quillow::platform {
namespace {

using namespace photo_testing;

PhotoExif brightnessOnly(Fraction bv) {
    PhotoExif exif;
    exif.brightness = bv;
    return exif;
}

PhotoExif apexOnly(Fraction t, Fraction n, std::uint16_t iso) {
    PhotoExif exif;
    exif.exposure = t;
    exif.fNumber = n;
    exif.iso = iso;
    return exif;
}

// The average luma of the frame, to compare colours loosely.
double meanLuma(const ImageBuffer& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += image.lumaRow(y)[x];
    return sum / (image.width() * image.height());
}

class HeicPhoto : public ::testing::Test {
protected:
    void SetUp() override {
        if (!canEncodeHeic()) GTEST_SKIP() << "libheif has no HEVC encoder here";
    }
    TempFolder folder;
};

TEST_F(HeicPhoto, IsReadWithItsPixelsAndExif) {
    const auto path = folder.write("leaf.heic", encodeHeic(64, 64, {90, 140, 60}, brightnessOnly({7, 2})));
    std::string error;
    const auto photo = loadPhoto(path, &error);
    ASSERT_TRUE(photo) << error;
    ASSERT_TRUE(photo->frame.imageBuffer);
    EXPECT_EQ(photo->frame.imageBuffer->width(), 64);
    EXPECT_NEAR(meanLuma(*photo->frame.imageBuffer), 0.299 * 90 + 0.587 * 140 + 0.114 * 60, 3);
    ASSERT_TRUE(photo->frame.attachments && photo->frame.attachments->exif);
    EXPECT_DOUBLE_EQ(photo->frame.attachments->exif->number(ExifKey::BrightnessValue).value_or(0), 3.5);
}

TEST_F(HeicPhoto, WithoutExifHasNoDictionary) {
    const auto path = folder.write("plain.heif", encodeHeic(64, 64, {200, 200, 200}));
    std::string error;
    const auto photo = loadPhoto(path, &error);
    ASSERT_TRUE(photo) << error;
    ASSERT_TRUE(photo->frame.attachments);
    EXPECT_FALSE(photo->frame.attachments->exif);
}

TEST_F(HeicPhoto, BadFilesGiveAReasonAndNoFrame) {
    const auto good = encodeHeic(64, 64, {90, 140, 60}, brightnessOnly({7, 2}));
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        JpegLimits limits;
        const char* reason;
    } cases[] = {
        {"cut.heic",
         std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         {},
         "HEIF"},
        {"header.heic", std::vector<unsigned char>(good.begin(), good.begin() + 40), {}, "HEIF"},
        {"codec.heic", withUnknownCodec(good), {}, "HEIF"},
        {"big.heic", good, JpegLimits{1000, 100, 256ull << 20}, "too large"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(loadPhoto(folder.write(c.name, c.bytes), &error, c.limits)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(PhotoExposureSource, BrightnessFirstThenApexElseNoneWithWhatIsWrong) {
    const auto dictionary = [](std::optional<double> bv, std::optional<double> t, std::optional<double> n,
                               std::optional<double> iso) {
        ExifDictionary exif;
        if (bv) exif.set(ExifKey::BrightnessValue, *bv);
        if (t) exif.set(ExifKey::ExposureTime, *t);
        if (n) exif.set(ExifKey::FNumber, *n);
        if (iso) exif.set(ExifKey::ISOSpeedRatings, *iso);
        return Attachments{exif};
    };
    using Key = ExifKey;
    using Missing = std::vector<ExifKey>;
    using Impossible = std::vector<ExposureUnavailable::Value>;
    const struct {
        const char* name;
        Attachments attachments;
        ExposureSource source;
        double bv;
        std::optional<ExposureUnavailable> unavailable;
        const char* logged;  // how the log says it
    } cases[] = {
        {"brightness", dictionary(3.5, 1.0 / 60, 1.8, 100), ExposureSource::BrightnessValue, 3.5, {}, ""},
        {"apex f/2 1s ISO 3.125", dictionary({}, 1, 2, 3.125), ExposureSource::Apex, 2, {}, ""},
        {"apex f/1.8 1/60 ISO 100", dictionary({}, 1.0 / 60, 1.8, 100), ExposureSource::Apex, 2.6029, {}, ""},
        {"apex f/4 1/1000 ISO 50", dictionary({}, 1.0 / 1000, 4, 50), ExposureSource::Apex, 9.9658, {}, ""},
        {"nan brightness falls back", dictionary(NAN, 1, 2, 3.125), ExposureSource::Apex, 2, {}, ""},
        {"no exif", Attachments{}, ExposureSource::None, 0,
         ExposureUnavailable{Missing{Key::ExposureTime, Key::FNumber, Key::ISOSpeedRatings}, {}}, "no exposure data"},
        {"missing iso", dictionary({}, 1.0 / 60, 1.8, {}), ExposureSource::None, 0,
         ExposureUnavailable{Missing{Key::ISOSpeedRatings}, {}}, "no brightness value, and no ISO"},
        {"missing time and iso, f-number 0", dictionary({}, {}, 0, {}), ExposureSource::None, 0,
         ExposureUnavailable{Missing{Key::ExposureTime, Key::ISOSpeedRatings}, {}}, "and no exposure time, ISO"},
        {"iso 0", dictionary({}, 1.0 / 60, 1.8, 0), ExposureSource::None, 0,
         ExposureUnavailable{{}, Impossible{{Key::ISOSpeedRatings, 0}}}, "ISO 0 cannot be right"},
        {"exposure 0", dictionary({}, 0, 1.8, 100), ExposureSource::None, 0,
         ExposureUnavailable{{}, Impossible{{Key::ExposureTime, 0}}}, "exposure time 0 s cannot be right"},
        {"exposure negative, f-number 0", dictionary({}, -0.01, 0, 100), ExposureSource::None, 0,
         ExposureUnavailable{{}, Impossible{{Key::ExposureTime, -0.01}, {Key::FNumber, 0}}},
         "exposure time -0.01 s, f-number 0 cannot be right"},
        {"brightness with iso 0 is still measured",
         dictionary(1, 1.0 / 60, 1.8, 0),
         ExposureSource::BrightnessValue,
         1,
         {},
         ""},
    };
    for (const auto& c : cases) {
        const PhotoExposure exposure = photoExposure(c.attachments);
        EXPECT_EQ(exposure.source, c.source) << c.name;
        EXPECT_NEAR(exposure.brightnessValue, c.bv, 1e-3) << c.name;
        EXPECT_EQ(exposure.unavailable, c.unavailable) << c.name;
        if (exposure.unavailable) {
            EXPECT_NE(describe(*exposure.unavailable).find(c.logged), std::string::npos)
                << c.name << ": " << describe(*exposure.unavailable);
        }
    }
}

TEST(PhotoExifOrientation, IsReadForThePreview) {
    TempFolder folder;
    PhotoExif exif = brightnessOnly({1, 1});
    exif.orientation = 6;
    std::string error;
    const auto photo = loadPhoto(folder.write("turned.jpg", encodeJpeg(32, 24, flat({10, 20, 30}), exif)), &error);
    ASSERT_TRUE(photo) << error;
    EXPECT_EQ(photo->orientation, 6);
    EXPECT_EQ(photo->frame.imageBuffer->width(), 32);  // the pixels stay as stored
}

class PhotoCameraInput : public ::testing::Test {
protected:
    VirtualRunLoop loop;
    InlineSerialQueue accessQueue{"Access"};
    SimulatedCameraAccess access{accessQueue, AuthorizationStatus::Authorized};
    Log log;
    TempFolder folder;

    bool logged(const std::string& part) const {
        const auto lines = log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(PhotoCameraInput, SaysWhichExposureItUses) {
    CaptureSystem camera(CaptureSystem::Kind::Photo, loop, access, log);
    ASSERT_TRUE(
        camera.setPhoto(folder.write("bv.jpg", encodeJpeg(32, 24, flat({90, 90, 90}), brightnessOnly({5, 1})))));
    EXPECT_TRUE(logged("Photo exposure: bv.jpg: from the brightness value"));
    EXPECT_EQ(camera.photoStatus().exposureSource, ExposureSource::BrightnessValue);
    ASSERT_TRUE(camera.setPhoto(
        folder.write("apex.jpg", encodeJpeg(32, 24, flat({90, 90, 90}), apexOnly({1, 60}, {9, 5}, 100)))));
    EXPECT_TRUE(logged("Photo exposure: apex.jpg: from exposure time, f-number and ISO"));
    ASSERT_TRUE(camera.setPhoto(folder.write("none.jpg", encodeJpeg(32, 24, flat({90, 90, 90})))));
    EXPECT_TRUE(logged("Photo exposure: none.jpg: from no exposure data, no reading"));
    EXPECT_EQ(camera.photoStatus().exposureSource, ExposureSource::None);
}

// A photo with values no camera uses was read all the same: it is filmed,
// and every frame says why it gives no reading, never a made-up one.
TEST_F(PhotoCameraInput, ImpossibleValuesAreFilmedWithTheReasonAndNoReading) {
    CaptureSystem camera(CaptureSystem::Kind::Photo, loop, access, log);
    auto session = camera.makeSession();
    session->addInput(camera.makeInput(camera.defaultBackWideAngleCamera(), nullptr));
    fakes::RecordingDelegate delegate;
    auto output = std::make_shared<VideoDataOutput>();
    output->setSampleBufferDelegate(&delegate, std::make_shared<InlineSerialQueue>("VideoQueue"));
    session->addOutput(output);
    session->startRunning();
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        ExifKey key;
        const char* logged;
    } cases[] = {
        {"iso0.jpg", encodeJpeg(32, 24, flat({90, 90, 90}), apexOnly({1, 60}, {9, 5}, 0)), ExifKey::ISOSpeedRatings,
         "Photo exposure: iso0.jpg: no reading: ISO 0 cannot be right"},
        {"t0.jpg", encodeJpeg(32, 24, flat({90, 90, 90}), apexOnly({0, 1}, {9, 5}, 100)), ExifKey::ExposureTime,
         "Photo exposure: t0.jpg: no reading: exposure time 0 s cannot be right"},
        {"f0.jpg", encodeJpeg(32, 24, flat({90, 90, 90}), apexOnly({1, 60}, {0, 1}, 100)), ExifKey::FNumber,
         "f-number 0 cannot be right"},
    };
    for (const auto& c : cases) {
        delegate.frames.clear();
        EXPECT_TRUE(camera.setPhoto(folder.write(c.name, c.bytes))) << c.name;
        EXPECT_EQ(camera.photoStatus().state, PhotoLoadStatus::State::Ready) << c.name;
        EXPECT_TRUE(camera.photoStatus().error.empty()) << c.name << ": " << camera.photoStatus().error;
        ASSERT_TRUE(camera.photoStatus().exposureUnavailable) << c.name;
        EXPECT_EQ(camera.photoStatus().exposureUnavailable->impossible,
                  (std::vector<ExposureUnavailable::Value>{{c.key, 0}}))
            << c.name;
        EXPECT_TRUE(logged(c.logged)) << c.name;
        loop.advance(0.1);
        ASSERT_FALSE(delegate.frames.empty()) << c.name;
        EXPECT_EQ(delegate.frames.back().exposureUnavailable, camera.photoStatus().exposureUnavailable) << c.name;
        EXPECT_TRUE(delegate.frames.back().imageBuffer) << c.name;
    }
    // A fraction over 0 is left out and said so; the brightness value still counts.
    PhotoExif zero = brightnessOnly({3, 1});
    zero.exposure = Fraction{1, 0};
    EXPECT_TRUE(camera.setPhoto(folder.write("zero.jpg", encodeJpeg(32, 24, flat({90, 90, 90}), zero))));
    EXPECT_TRUE(logged("Photo exposure: zero.jpg: ExposureTime is a fraction over 0, left out"));
    EXPECT_FALSE(camera.photoStatus().exposureUnavailable);
}

TEST_F(PhotoCameraInput, AFolderGoesThroughItsPhotosInNameOrder) {
    const auto photos = folder / "photos";
    std::filesystem::create_directory(photos);
    writeFile(photos / "b.jpg", encodeJpeg(16, 16, flat({200, 200, 200}), brightnessOnly({2, 1})));
    writeFile(photos / "a.JPEG", encodeJpeg(16, 16, flat({20, 20, 20}), brightnessOnly({1, 1})));
    writeFile(photos / "notes.txt", {'h', 'i'});
    writeFile(photos / "c.jpg", {'n', 'o'});
    const PhotoAlbum album(photos);
    ASSERT_EQ(album.size(), 3u);
    EXPECT_EQ(album.current().filename(), "a.JPEG");

    CaptureSystem camera(CaptureSystem::Kind::Photo, loop, access, log);
    EXPECT_TRUE(camera.setPhoto(photos));
    EXPECT_EQ(camera.photoStatus().path.filename(), "a.JPEG");
    EXPECT_TRUE(camera.nextPhoto());
    EXPECT_EQ(camera.photoStatus().path.filename(), "b.jpg");
    EXPECT_TRUE(camera.nextPhoto());
    EXPECT_EQ(camera.photoStatus().state, PhotoLoadStatus::State::Failed);  // c.jpg is no photo
    EXPECT_TRUE(camera.nextPhoto());
    EXPECT_EQ(camera.photoStatus().path.filename(), "a.JPEG");

    const auto empty = folder / "empty";
    std::filesystem::create_directory(empty);
    EXPECT_FALSE(camera.setPhoto(empty));
    EXPECT_TRUE(logged("the folder has no JPEG or HEIC photos"));
    EXPECT_FALSE(camera.nextPhoto());
}

// Only regular files are photos. Each kind is refused from its path alone,
// before a byte is read: a named pipe would otherwise wait for a writer.
// (The pipe here has a writer holding bytes, so that a reader that did open
// it would read those and fail on them rather than hang the test.)
TEST_F(PhotoCameraInput, WhatIsNoRegularFileIsRefusedAtOnceAloneOrInAFolder) {
    const auto pipe = folder / "pipe.jpg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string junk(4096, 'x');
    ASSERT_EQ(::write(writer, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
    const auto socketPath = folder / "socket.jpg";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::filesystem::create_directory(folder / "folder.jpg");
    std::filesystem::create_symlink(pipe, folder / "link.jpg");

    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {pipe, "is a named pipe, not a photo file"},
        {folder / "link.jpg", "is a named pipe, not a photo file"},
        {"/dev/null", "is a device, not a photo file"},
        {socketPath, "is a socket, not a photo file"},
        {folder / "folder.jpg", "is a folder, not a photo"},
        {folder / "missing.jpg", "cannot open: No such file or directory"},
    };
    CaptureSystem camera(CaptureSystem::Kind::Photo, loop, access, log);
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(loadPhoto(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        if (c.path == folder / "folder.jpg") continue;  // a folder given is a folder of photos
        EXPECT_FALSE(camera.setPhoto(c.path)) << c.path;
        EXPECT_EQ(camera.photoStatus().state, PhotoLoadStatus::State::Failed) << c.path;
        EXPECT_TRUE(logged("Photo camera: " + c.path.string() + ": " + c.reason)) << c.path;
    }
    std::string left(junk.size() + 1, '\0');
    EXPECT_EQ(::read(writer, left.data(), left.size()), static_cast<ssize_t>(junk.size()))
        << "nothing was read from the pipe";

    // In a folder, each is left out with its reason, and the photo beside them counts.
    writeFile(folder / "plant.jpg", encodeJpeg(16, 16, flat({90, 90, 90}), brightnessOnly({2, 1})));
    EXPECT_TRUE(camera.setPhoto(folder.path()));
    EXPECT_EQ(camera.photoAlbum().size(), 1u);
    EXPECT_EQ(camera.photoStatus().path.filename(), "plant.jpg");
    for (const char* name : {"pipe.jpg", "link.jpg", "socket.jpg", "folder.jpg"}) {
        EXPECT_TRUE(logged("Photo camera: " + (folder / name).string() + ": is a ")) << name;
    }
    EXPECT_TRUE(logged("Photo camera: " + pipe.string() + ": is a named pipe, not a photo file, left out"));
    ::close(listener);
    ::close(writer);
}

// The desktop's "Open photo…" on the simulated camera: the photo replaces the
// scene until it is put away.
TEST_F(PhotoCameraInput, TheSceneCameraFilmsAPhotoUntilItIsCleared) {
    CaptureSystem camera(CaptureSystem::Kind::Scene, loop, access, log);
    auto session = camera.makeSession();
    session->addInput(camera.makeInput(camera.defaultBackWideAngleCamera(), nullptr));
    session->startRunning();
    loop.advance(0.1);
    EXPECT_FALSE(camera.filmsPhoto());
    ASSERT_TRUE(camera.setPhoto(folder.write("p.jpg", encodeJpeg(40, 30, flat({90, 90, 90}), brightnessOnly({5, 1})))));
    loop.advance(0.1);
    EXPECT_TRUE(camera.filmsPhoto());
    ASSERT_TRUE(camera.lastImage());
    EXPECT_EQ(camera.lastImage()->width(), 40);
    camera.setPhoto(folder.write("bad.jpg", {'n', 'o'}));  // a bad photo: the scene again, not darkness
    loop.advance(0.1);
    EXPECT_FALSE(camera.filmsPhoto());
    EXPECT_EQ(camera.lastImage()->width(), CaptureSystem::kPhotoWidth);
    camera.clearPhoto();
    EXPECT_EQ(camera.photoStatus().state, PhotoLoadStatus::State::None);
}

}  // namespace
}  // namespace quillow::platform
