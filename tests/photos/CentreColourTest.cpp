// The colour correction found from a photo's preview, or from its reduced
// decode, is the one the full picture gives the measurement screen.

#include "engine/ColourAnalysis.h"
#include "photos/PhotoFacts.h"
#include "platform/camera/PhotoFrame.h"
#include "platform/imaging/AreaAverage.h"
#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillow::photos {
namespace {

using namespace platform::photo_testing;

// A scene of one light colour with texture: a lighter centre, a darker rim
// and a grain, so a crop in the wrong place or a shifted scale shows.
std::function<Rgb(int, int)> scene(Rgb light, int width, int height) {
    return [=](int x, int y) {
        const double dx = (x - width / 2.0) / width, dy = (y - height / 2.0) / height;
        const double shade = 1.0 - 0.12 * std::min(1.0, std::sqrt(dx * dx + dy * dy) * 2.2);
        const int grain = static_cast<int>((static_cast<unsigned>(x * 7 + y * 13) % 9)) - 4;
        const auto c = [&](int v) { return std::clamp(static_cast<int>(v * shade) + grain, 0, 255); };
        return Rgb{c(light.r), c(light.g), c(light.b)};
    };
}

// The full picture as the photo camera films it, averaged as the screen does.
platform::imaging::Rgba8 screenColour(const std::filesystem::path& path) {
    std::string error;
    const auto photo = platform::loadPhoto(path, &error);
    EXPECT_TRUE(photo) << error;
    const auto& frame = *photo->frame.imageBuffer;
    return *platform::imaging::areaAverage(frame, platform::imaging::centreSquare(frame.width(), frame.height()));
}

float coefficient(const platform::imaging::Rgba8& c) {
    return engine::classifyLightColour(engine::ColourReading::of({c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0}))
        .coefficient;
}

platform::TimeTakenContext noClock() { return {}; }

TEST(CentreColour, PreviewAndReducedDecodeAgreeWithTheFullPicture) {
    TempFolder folder;
    struct Case {
        const char* light;
        Rgb colour;
        float coefficient;
    };
    const Case cases[] = {
        {"daylight on a leaf", {90, 140, 60}, 1.0f},
        {"paper under a lamp", {235, 225, 200}, 1.0f},
        {"blue grow light", {8, 40, 250}, engine::kBlueLightCoefficient},
        {"purple grow light", {200, 5, 250}, engine::kPurpleLightCoefficient},
        {"red grow light", {250, 8, 40}, engine::kRedLightCoefficient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        // 2000 × 1500: the screen's square is 500 of 1920 points, an eighth of it in the preview.
        const int w = 2000, h = 1500;
        const auto draw = scene(c.colour, w, h);
        PhotoExif tags;
        tags.brightness = Fraction{6, 1};
        const auto without = folder.write("plain.jpg", encodeJpeg(w, h, draw, tags));
        tags.thumbnail = previewOf(w, h, draw);
        const auto with = folder.write("preview.jpg", encodeJpeg(w, h, draw, tags));

        const auto full = screenColour(with);
        EXPECT_FLOAT_EQ(coefficient(full), c.coefficient);
        for (const auto& path : {with, without}) {
            const PhotoFacts facts = readPhotoFacts(path, {}, noClock());
            ASSERT_TRUE(facts.centreColour) << facts.problem;
            EXPECT_EQ(facts.colourSource,
                      path == with ? platform::GlanceSource::Preview : platform::GlanceSource::ScaledDecode);
            EXPECT_NEAR(facts.centreColour->r, full.r, 6);
            EXPECT_NEAR(facts.centreColour->g, full.g, 6);
            EXPECT_NEAR(facts.centreColour->b, full.b, 6);
            EXPECT_FLOAT_EQ(coefficient(*facts.centreColour), c.coefficient);
        }
    }
}

TEST(CentreColour, AHeicThumbnailAgreesWithTheFullPicture) {
    if (!canEncodeHeic()) GTEST_SKIP() << "libheif cannot encode HEIC here";
    TempFolder folder;
    PhotoExif tags;
    tags.brightness = Fraction{6, 1};
    const auto path = folder.write("blue.heic", encodeHeic(640, 480, {8, 40, 250}, tags, 160));
    const PhotoFacts facts = readPhotoFacts(path, {}, noClock());
    ASSERT_TRUE(facts.centreColour) << facts.problem;
    EXPECT_EQ(facts.colourSource, platform::GlanceSource::Preview);
    const auto full = screenColour(path);
    EXPECT_NEAR(facts.centreColour->b, full.b, 6);
    EXPECT_FLOAT_EQ(coefficient(*facts.centreColour), coefficient(full));
}

}  // namespace
}  // namespace quillow::photos
