/*
 * Photos with known pixels and EXIF values are encoded into a temporary folder, loaded back with
 * loadPhotoFrame and compared with what went in. Three parameterised groups cover EXIF numbers,
 * colours and sizes, and a fourth feeds in broken files and checks the error text. The last group
 * puts such files behind a CaptureSystem of kind Photo and drives it with a virtual clock, so
 * frame counts and times are exact. Pixel checks go through pixelIs, which turns the RGB colour
 * that was drawn into the YCbCr the buffer should hold.
 */
#include "platform/camera/PhotoFrame.h"
#include "CaptureFakes.h"

#include "platform/camera/Capture.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using namespace photo_testing;
using Kind = CaptureSystem::Kind;

// Kept in doubles so that rounding the expected value does not eat into the tolerance of a
// comparison.
struct YCbCr {
    double y, cb, cr;
};

// Full-range BT.601, as the camera's buffers are.
YCbCr ycbcr(Rgb c) {
    // For {60, 140, 50}: y = 17.94 + 82.18 + 5.70 = 105.82, cb = 128 − 55.82 / 1.772 ≈ 96.5 and cr
    // = 128 − 45.82 / 1.402 ≈ 95.3.
    const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    // The divisors are 2 × (1 − 0.114) and 2 × (1 − 0.299), which bring both differences into
    // ±127.5 around the neutral 128. A grey has no difference, so it gives 128 for both.
    return {y, 128 + (c.b - y) / 1.772, 128 + (c.r - y) / 1.402};
}

// Whether the buffer's pixel (x, y) and its chroma sample are within
// `tolerance` code values of `colour`.
::testing::AssertionResult pixelIs(const ImageBuffer& image, int x, int y, Rgb colour, double tolerance) {
    const YCbCr want = ycbcr(colour);
    const double luma = image.lumaRow(y)[x];
    // One Cb, Cr byte pair serves a 2 × 2 block of pixels: pixel (5, 3) reads chroma row 1, bytes
    // 4 and 5. The last column of a 63-pixel row is x = 62 and reads pair 31, so an odd width
    // needs its chroma rounded up to 32 pairs.
    const std::uint8_t* chroma = image.chromaRow(y / 2) + 2 * (x / 2);
    if (std::abs(luma - want.y) <= tolerance && std::abs(chroma[0] - want.cb) <= tolerance &&
        std::abs(chroma[1] - want.cr) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The unary plus turns the chroma bytes into ints; without it the stream would print them as
    // characters.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is Y " << luma << " Cb " << +chroma[0]
                                         << " Cr " << +chroma[1] << ", wanted " << want.y << " " << want.cb << " "
                                         << want.cr;
}

// Names parameterised cases after their `name`.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
    // googletest wants these names unique within a suite and made of letters, digits and
    // underscores, so a new case's `name` must keep to that.
    return tested.param.name;
}

// The usual tags, with brightness 7/2 = 3.5 and f-number 9/5 = 1.8. Other cases start from this
// and change what they test, so an edit here shifts expected values in several places, the camera
// tests included.
PhotoExif fullExif() {
    PhotoExif exif;
    exif.brightness = Fraction{7, 2};
    exif.exposure = Fraction{1, 60};
    exif.fNumber = Fraction{9, 5};
    exif.iso = 100;
    return exif;
}

// ---------------------------------------------------------------- EXIF

struct ExifCase {
    const char* name;
    std::optional<PhotoExif> written;  // none: no APP1 block at all
    // What the dictionary should hold. An empty optional means that the key must be absent, which
    // is not the same as zero.
    std::optional<double> bv, exposure, fNumber, iso;
};

// googletest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failure would print the case as raw bytes.
void PrintTo(const ExifCase& c, std::ostream* os) { *os << c.name; }

class PhotoExifValues : public ::testing::TestWithParam<ExifCase> {};

TEST_P(PhotoExifValues, ComeBackAsTheFramesExifDictionary) {
    const ExifCase& c = GetParam();
    TempFolder folder;
    const auto path = folder.write("photo.jpg", encodeJpeg(64, 48, flat({90, 140, 60}), c.written));
    std::string error;
    const auto frame = loadPhotoFrame(path, &error);
    ASSERT_TRUE(frame) << error;
    ASSERT_TRUE(frame->attachments) << "a photo frame always has attachments";
    if (!c.written) {
        EXPECT_FALSE(frame->attachments->exif) << "a photo without EXIF has no EXIF dictionary";
        // The checks below dereference the EXIF dictionary, which this case does not have.
        return;
    }
    ASSERT_TRUE(frame->attachments->exif);
    const ExifDictionary& exif = *frame->attachments->exif;
    // These checks are non-fatal, so one wrong key does not hide the other three. The middle
    // branch keeps an empty `got` from being dereferenced.
    const auto expectNumber = [&](ExifKey key, std::optional<double> want) {
        const auto got = exif.number(key);
        if (!want) {
            EXPECT_FALSE(got) << exifKeyName(key) << " should be absent, is " << got.value_or(0);
        } else if (!got) {
            ADD_FAILURE() << exifKeyName(key) << " missing";
        } else {
            EXPECT_DOUBLE_EQ(*got, *want) << exifKeyName(key);
        }
    };
    expectNumber(ExifKey::BrightnessValue, c.bv);
    expectNumber(ExifKey::ExposureTime, c.exposure);
    expectNumber(ExifKey::FNumber, c.fNumber);
    expectNumber(ExifKey::ISOSpeedRatings, c.iso);
}

ExifCase bigEndianDim() {
    PhotoExif exif;
    // −9/4 = −2.25 comes back right only if the brightness is read as a signed fraction.
    exif.brightness = Fraction{-9, 4};
    exif.exposure = Fraction{1, 4000};
    exif.fNumber = Fraction{28, 10};
    exif.iso = 3200;
    exif.order = EXIF_BYTE_ORDER_MOTOROLA;
    return {"BigEndianNegativeBrightness", exif, -2.25, 1.0 / 4000, 2.8, 3200};
}

// The remaining three values would be enough to work out a brightness, yet loading must leave the
// key absent. The worked-out value is expected in the frames the camera delivers, as the replay
// test checks.
ExifCase noBrightness() {
    PhotoExif exif = fullExif();
    exif.brightness.reset();
    exif.exposure = Fraction{1, 125};
    exif.fNumber = Fraction{4, 1};
    exif.iso = 400;
    return {"BrightnessMissingIsNotWorkedOut", exif, std::nullopt, 1.0 / 125, 4, 400};
}

ExifCase onlyBrightness() {
    PhotoExif exif;
    exif.brightness = Fraction{10, 1};
    return {"OnlyBrightness", exif, 10, std::nullopt, std::nullopt, std::nullopt};
}

ExifCase unknownBrightness() {
    PhotoExif exif = fullExif();
    // A zero denominator gives no number, so the key must be missing rather than infinite, while
    // the other three tags are still read.
    exif.brightness = Fraction{5, 0};
    return {"BrightnessOverZeroIsAbsent", exif, std::nullopt, 1.0 / 60, 1.8, 100};
}

// The EXIF standard's numerator FFFFFFFF.H: the camera did not know the
// brightness, which must not pass for Bv −0.01.
ExifCase brightnessMarkedUnknown(ExifByteOrder order, const char* name) {
    PhotoExif exif = fullExif();
    // Read as a signed number, 0xFFFFFFFF is −1, hence the −0.01. The pattern looks the same in
    // both byte orders but the denominator 100 does not, which is why the callers try both.
    exif.brightness = Fraction{0xFFFFFFFF, 100};
    exif.order = order;
    return {name, exif, std::nullopt, 1.0 / 60, 1.8, 100};
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoExifValues,
                         ::testing::Values(ExifCase{"AllFourLittleEndian", fullExif(), 3.5, 1.0 / 60, 1.8, 100},
                                           bigEndianDim(), noBrightness(), onlyBrightness(), unknownBrightness(),
                                           brightnessMarkedUnknown(EXIF_BYTE_ORDER_INTEL, "BrightnessMarkedUnknown"),
                                           brightnessMarkedUnknown(EXIF_BYTE_ORDER_MOTOROLA,
                                                                   "BrightnessMarkedUnknownBigEndian"),
                                           ExifCase{"NoExifBlock", std::nullopt, {}, {}, {}, {}}),
                         caseName<ExifCase>);

// ---------------------------------------------------------------- pixels

struct ColourCase {
    // Without a `name`, these cases are numbered by googletest, and the PrintTo below is what
    // identifies one in a failure.
    Rgb colour;
    int width, height;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.colour.r << "," << c.colour.g << "," << c.colour.b << " " << c.width << "x" << c.height;
}

class PhotoColours : public ::testing::TestWithParam<ColourCase> {};

// Every pixel of a one-colour photo, odd edges included, comes out as that
// colour in full-range BT.601.
TEST_P(PhotoColours, FlatPhotoIsThatColourEverywhere) {
    const ColourCase& c = GetParam();
    TempFolder folder;
    const auto path = folder.write("flat.jpg", encodeJpeg(c.width, c.height, flat(c.colour), fullExif()));
    std::string error;
    const auto frame = loadPhotoFrame(path, &error);
    ASSERT_TRUE(frame) << error;
    ASSERT_TRUE(frame->imageBuffer);
    const ImageBuffer& image = *frame->imageBuffer;
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    EXPECT_EQ(image.matrix(), YCbCrMatrix::BT601);
    // The centre is held to 2 code values, while the sweep over the whole picture allows 3 for
    // what JPEG rounding does elsewhere.
    EXPECT_TRUE(pixelIs(image, c.width / 2, c.height / 2, c.colour, 2));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Fatal on purpose: a wrong colour would otherwise report up to 64 × 48 = 3072
            // failures.
            ASSERT_TRUE(pixelIs(image, x, y, c.colour, 3));
        }
    }
}

// White and black pin down the full range, since they must come out as Y 255 and 0 where video
// range would give 235 and 16. The sizes 63 × 47 and 1 × 1 exercise the chroma samples that cover
// less than a full 2 × 2 block.
INSTANTIATE_TEST_SUITE_P(Photos, PhotoColours,
                         ::testing::Values(ColourCase{{128, 128, 128}, 64, 48}, ColourCase{{255, 255, 255}, 64, 48},
                                           ColourCase{{0, 0, 0}, 64, 48}, ColourCase{{220, 120, 40}, 64, 48},
                                           ColourCase{{30, 160, 220}, 64, 48}, ColourCase{{60, 140, 50}, 63, 47},
                                           ColourCase{{250, 240, 20}, 1, 1}));

struct SizeCase {
    int width, height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class PhotoSizes : public ::testing::TestWithParam<SizeCase> {};

// A photo of four coloured quarters keeps each quarter in place (no mirror,
// no transposition) at any size; large photos shrink to fit 1920 px without
// losing their shape, small ones keep their size.
TEST_P(PhotoSizes, QuartersStayInPlaceAndLargePhotosFit) {
    const SizeCase& c = GetParam();
    // Four different colours, so that a mirror image or a swap of rows and columns puts a wrong
    // one at some checked point.
    const Rgb topLeft{220, 40, 40}, topRight{40, 200, 60}, bottomLeft{40, 60, 220}, bottomRight{230, 230, 230};
    const auto quarters = [&](int x, int y) {
        const bool left = x < c.width / 2, top = y < c.height / 2;
        return top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
    };
    TempFolder folder;
    const auto path = folder.write("quarters.jpg", encodeJpeg(c.width, c.height, quarters));
    std::string error;
    const auto frame = loadPhotoFrame(path, &error);
    ASSERT_TRUE(frame) << error;
    const ImageBuffer& image = *frame->imageBuffer;

    const int longSide = std::max(c.width, c.height);
    // 1920 × 1088 sits exactly on the limit and must keep its size.
    if (longSide <= kPhotoFrameMaxSide) {
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
    } else {
        const int fitted = std::max(image.width(), image.height());
        EXPECT_LE(fitted, kPhotoFrameMaxSide);
        // Leaves room for shrinking in coarse steps: half of 4000 is 2000, still over 1920, while
        // a quarter is 1000, above the lower bound of 960.
        EXPECT_GE(fitted, kPhotoFrameMaxSide / 2) << "shrunk more than needed";
        const double aspect = static_cast<double>(c.width) / c.height;
        // The tolerance is relative because the shapes run from 64 / 2500 = 0.0256 to 16000 / 64 =
        // 250. Fitted to 1920 wide, the latter has an ideal height of 7.68; rounded to 8 the
        // aspect is 240, off by 10 where 12.5 is allowed.
        EXPECT_NEAR(static_cast<double>(image.width()) / image.height(), aspect, aspect * 0.05);
    }
    const int w = image.width(), h = image.height();
    // The middle of a quarter lies well away from the seams, where JPEG blocks and shared chroma
    // samples mix neighbouring colours.
    EXPECT_TRUE(pixelIs(image, w / 4, h / 4, topLeft, 4));
    EXPECT_TRUE(pixelIs(image, 3 * w / 4, h / 4, topRight, 4));
    EXPECT_TRUE(pixelIs(image, w / 4, 3 * h / 4, bottomLeft, 4));
    EXPECT_TRUE(pixelIs(image, 3 * w / 4, 3 * h / 4, bottomRight, 4));
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoSizes,
                         ::testing::Values(SizeCase{64, 48}, SizeCase{63, 47}, SizeCase{1920, 1088},
                                           SizeCase{4000, 3008}, SizeCase{64, 2500}, SizeCase{16000, 64}));

// ---------------------------------------------------------------- unreadable files

struct BadFileCase {
    const char* name;
    // Called inside the test with that test's own folder, so no file is written while the cases
    // are being registered.
    std::function<std::filesystem::path(const TempFolder&)> make;
    const char* reason;  // a fragment of the error
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Noise compresses badly, which makes the scan long enough for a cut or a planted marker at its
// middle to land well inside the picture data.
std::vector<unsigned char> goodJpeg() { return encodeJpeg(64, 48, noise(), fullExif()); }

// Where the image data starts: just past the start-of-scan marker.
std::size_t scanStart(const std::vector<unsigned char>& jpeg) {
    // Takes the first FF DA in the file. An embedded preview is a JPEG with a scan of its own
    // ahead of the photo's, so this suits files without one, as goodJpeg makes them.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2;
    }
    throw std::runtime_error("no start of scan");
}

class PhotoBadFiles : public ::testing::TestWithParam<BadFileCase> {};

// An unreadable file is an error with a reason, never an exit, a crash or
// libjpeg's chatter on standard error.
TEST_P(PhotoBadFiles, GiveAnErrorWithTheReason) {
    const BadFileCase& c = GetParam();
    TempFolder folder;
    // The file is made before the capture starts, so what is captured comes from the load alone.
    const auto path = c.make(folder);
    std::string error;
    ::testing::internal::CaptureStderr();
    const auto frame = loadPhotoFrame(path, &error);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(frame);
    EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
    // An empty `reason` is found in every string, so for the case cut in its headers this is the
    // check that demands a message.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "");
}

// "Empty input file", "Not a JPEG" and "Corrupt JPEG data" are libjpeg's own message texts, so
// these cases also show that its errors reach the caller.
INSTANTIATE_TEST_SUITE_P(
    Photos, PhotoBadFiles,
    ::testing::Values(
        BadFileCase{"Missing", [](const TempFolder& f) { return f / "missing.jpg"; }, "cannot open"},
        BadFileCase{"Folder", [](const TempFolder& f) { return f / ""; }, "folder"},
        BadFileCase{"Empty", [](const TempFolder& f) { return f.write("empty.jpg", {}); }, "Empty input file"},
        BadFileCase{"Text",
                    [](const TempFolder& f) {
                        const std::string text = "just some text, not a photo\n";
                        return f.write("text.jpg", {text.begin(), text.end()});
                    },
                    "Not a JPEG"},
        BadFileCase{"CutInTheHeaders",
                    [](const TempFolder& f) {
                        auto jpeg = goodJpeg();
                        // Forty bytes cannot hold even one 64-entry quantisation table, so the
                        // file ends before any image data.
                        jpeg.resize(40);
                        return f.write("cut-header.jpg", jpeg);
                    },
                    ""},
        BadFileCase{"CutInTheImageData",
                    [](const TempFolder& f) {
                        auto jpeg = goodJpeg();
                        // Halfway between scan start and file end: with a start at 700 and a size
                        // of 4700, 2700 bytes remain. The headers stay whole and the decoder runs
                        // dry in mid-picture.
                        jpeg.resize((scanStart(jpeg) + jpeg.size()) / 2);
                        return f.write("cut-data.jpg", jpeg);
                    },
                    "ends early"},
        BadFileCase{"MarkerInTheImageData",
                    [](const TempFolder& f) {
                        auto jpeg = goodJpeg();
                        const std::size_t middle = (scanStart(jpeg) + jpeg.size()) / 2;
                        // FF D9 is the end-of-image marker. The file keeps its length, unlike the
                        // cut one, but the decoder meets an end while rows are still due.
                        jpeg[middle] = 0xFF;
                        jpeg[middle + 1] = 0xD9;
                        return f.write("damaged.jpg", jpeg);
                    },
                    "Corrupt JPEG data"},
        BadFileCase{"ImpossiblyLarge",
                    [](const TempFolder& f) { return f.write("huge.jpg", claimingSize(goodJpeg(), 60000, 60000)); },
                    "too large"}),
    caseName<BadFileCase>);

// ---------------------------------------------------------------- the Photo camera

using fakes::DeferredQueue;
using fakes::RecordingDelegate;

class PhotoCamera : public ::testing::Test {
protected:
    // Returns a configured session that has not been started, so each test decides when frames
    // begin. The delegate is handed on by address and must outlive the last delivery, which is why
    // the tests declare it before the session.
    std::shared_ptr<CaptureSession> filmingSession(CaptureSystem& system, SampleBufferDelegate& delegate,
                                                   std::shared_ptr<SerialQueue> queue) {
        auto session = system.makeSession();
        session->beginConfiguration();
        session->setSessionPreset(SessionPreset::Photo);
        session->addInput(system.makeInput(system.defaultBackWideAngleCamera(), nullptr));
        auto output = std::make_shared<VideoDataOutput>();
        output->pixelFormat = ImageBuffer::kPixelFormat420f;
        output->setSampleBufferDelegate(&delegate, std::move(queue));
        session->addOutput(output);
        session->commitConfiguration();
        return session;
    }

    TempFolder folder;
    VirtualRunLoop loop;
    // Members are built in this order, and `access` is constructed from this queue, so the queue
    // has to come first. The systems are locals of the test bodies and are gone before the loop,
    // access and log they were given.
    InlineSerialQueue accessQueue{"Access"};
    SimulatedCameraAccess access{accessQueue, AuthorizationStatus::Authorized};
    Log log;
    // Frames sent through this queue have reached the delegate by the time loop.advance returns,
    // so tests can count them straight away.
    std::shared_ptr<InlineSerialQueue> inlineQueue = std::make_shared<InlineSerialQueue>("VideoDataOutput");
};

TEST_F(PhotoCamera, FilmsThePhotoThirtyTimesASecondOnlyWhileRunning) {
    const auto path = folder.write("plant.jpg", encodeJpeg(64, 48, flat({60, 140, 50}), fullExif()));
    CaptureSystem system(Kind::Photo, loop, access, log, path);
    ASSERT_EQ(system.devicesWithVideo().size(), 1u);
    const auto camera = system.defaultBackWideAngleCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->localizedName(), "Photo Camera");
    EXPECT_EQ(system.lastImage(), nullptr);

    RecordingDelegate delegate;
    auto session = filmingSession(system, delegate, inlineQueue);
    // Also moves the virtual clock to 1 s, which is where the 1 in the expected presentation times
    // comes from.
    loop.advance(1);
    EXPECT_TRUE(delegate.frames.empty()) << "frames before start";

    session->startRunning();
    loop.advance(1);
    ASSERT_EQ(delegate.frames.size(), 30u);
    for (std::size_t i = 0; i < delegate.frames.size(); ++i) {
        const SampleBuffer& frame = delegate.frames[i];
        // The first frame comes one interval after the start, at 1 + 1/30, and the thirtieth
        // exactly at 2, so advancing by one second includes it.
        EXPECT_DOUBLE_EQ(frame.presentationTime, 1 + static_cast<double>(i + 1) / 30) << i;
        ASSERT_TRUE(frame.attachments && frame.attachments->exif) << i;
        EXPECT_EQ(frame.attachments->exif->number(ExifKey::BrightnessValue), 3.5) << i;
        EXPECT_EQ(frame.attachments->exif->number(ExifKey::ISOSpeedRatings), 100) << i;
        // Compares the buffers' identity, not their pixels: a decode or copy per frame would fail
        // here.
        EXPECT_EQ(frame.imageBuffer, delegate.frames[0].imageBuffer) << "one picture, shared";
    }
    EXPECT_EQ(system.lastImage(), delegate.frames[0].imageBuffer);
    EXPECT_TRUE(pixelIs(*system.lastImage(), 32, 24, {60, 140, 50}, 2));

    session->stopRunning();
    loop.advance(2);
    EXPECT_EQ(delegate.frames.size(), 30u) << "frames after stop";
    // Stopping has to cancel the timer, not just drop its frames.
    EXPECT_EQ(loop.activeTimers(), 0u);
    session->startRunning();
    loop.advance(0.5);
    // Half a second adds 15 frames to the 30 already recorded.
    EXPECT_EQ(delegate.frames.size(), 45u) << "a restarted session films again";
}

// An unreadable photo is one clear log line and a camera that films nothing,
// without a clock ticking for nothing; a good photo loaded later is filmed at once.
TEST_F(PhotoCamera, UnreadablePhotoIsLoggedAndFilmsNothingUntilAGoodOneComes) {
    const auto bad = folder.write("notes.jpg", {'h', 'e', 'l', 'l', 'o'});
    CaptureSystem system(Kind::Photo, loop, access, log, bad);
    const auto lines = log.lines();
    // Other log lines are allowed, but just one may carry this prefix; the check after it looks at
    // the path and reason.
    const auto photoLines = std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& line) { return line.starts_with("Photo camera: "); });
    EXPECT_EQ(photoLines, 1);
    EXPECT_TRUE(log.contains("Photo camera: " + bad.string() + ": Not a JPEG file")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(system.hasPhoto());

    RecordingDelegate delegate;
    auto session = filmingSession(system, delegate, inlineQueue);
    session->startRunning();
    loop.advance(2);
    EXPECT_TRUE(delegate.frames.empty());
    EXPECT_EQ(loop.activeTimers(), 0u);
    EXPECT_EQ(system.lastImage(), nullptr);

    // The session is still running and is not started again, so setPhoto itself has to set the
    // frames going.
    EXPECT_TRUE(system.setPhoto(folder.write("good.jpg", encodeJpeg(32, 32, flat({200, 200, 200}), fullExif()))));
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 30u);
}

// A replay the way the measure screen films: permission asked, frames handed
// to a background queue that falls behind. A photo without a brightness value
// gets the one its exposure time, f-number and ISO give in every frame, and
// frames still queued when the camera goes away keep their picture.
TEST_F(PhotoCamera, ReplayThroughABusyQueueOutlivesTheCamera) {
    PhotoExif exif = fullExif();
    // With 1/60 s, f/1.8 and ISO 100 left, the expected brightness is 1.6960 + 5.9069 − 5 =
    // 2.6029.
    exif.brightness.reset();
    const auto path = folder.write("dim.jpg", encodeJpeg(64, 48, flat({40, 90, 30}), exif));
    // On the heap so that the test can destroy the camera while frames are still waiting.
    auto system = std::make_unique<CaptureSystem>(Kind::Photo, loop, access, log, path);

    // Empty until the callback runs, so an answer that never comes is told apart from a refusal.
    std::optional<bool> granted;
    system->access().requestAccess([&](bool answer) { granted = answer; });
    loop.runUntilIdle();
    ASSERT_EQ(granted, true);

    RecordingDelegate delegate;
    auto background = std::make_shared<DeferredQueue>();
    auto session = filmingSession(*system, delegate, background);
    session->startRunning();
    loop.advance(0.5);
    EXPECT_TRUE(delegate.frames.empty());
    // Half a second at 30 frames a second queues 15 tasks, none of which has run yet.
    EXPECT_EQ(background->tasks.size(), 15u);

    // Session and system go before the queue is drained, so the waiting tasks must themselves keep
    // the picture and attachments alive. Draining first would prove nothing about that.
    session.reset();
    system.reset();
    background->drain();
    ASSERT_EQ(delegate.frames.size(), 15u);
    for (const SampleBuffer& frame : delegate.frames) {
        ASSERT_TRUE(frame.attachments && frame.attachments->exif);
        // Bv = 2·log2 1.8 − log2(1/60) − log2(100 / 3.125)
        EXPECT_NEAR(frame.attachments->exif->number(ExifKey::BrightnessValue).value_or(0), 2.6029, 1e-3);
        // Filling in the brightness must leave the tags it was worked out from as they were.
        EXPECT_DOUBLE_EQ(frame.attachments->exif->number(ExifKey::ExposureTime).value_or(0), 1.0 / 60);
        ASSERT_TRUE(frame.imageBuffer);
        EXPECT_TRUE(pixelIs(*frame.imageBuffer, 32, 24, {40, 90, 30}, 2));
    }
}

}  // namespace
}  // namespace quillow::platform
