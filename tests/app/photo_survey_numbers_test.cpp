// The same photos and settings give the same numbers on the measurement
// screen (a photo opened as "Open photo…" opens it) and in an import: the
// text, the unit and the class.

#include "photos/PhotoSurvey.h"
#include "platform/foundation/BlockingRunLoop.h"
#include "support/ScenarioApp.h"
#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

namespace quillow::measure {
namespace {

using namespace platform::photo_testing;
using testing::ScenarioApp;

struct Settings {
    core::DetectionMode mode;
    bool unitLux;
    double calibration;
};

std::vector<std::filesystem::path> writePhotos(const TempFolder& folder) {
    std::vector<std::filesystem::path> photos;
    const auto photo = [&](const std::string& name, Rgb colour, PhotoExif tags, bool preview) {
        const int w = 1600, h = 1200;
        if (preview) tags.thumbnail = previewOf(w, h, flat(colour));
        photos.push_back(folder.write(name, encodeJpeg(w, h, flat(colour), tags)));
    };
    PhotoExif dim;
    dim.brightness = Fraction{15, 10};
    photo("dim-leaf.jpg", {70, 120, 50}, dim, true);
    PhotoExif bright;
    bright.brightness = Fraction{83, 10};
    photo("bright-window.jpg", {200, 210, 230}, bright, false);
    PhotoExif apex;
    apex.exposure = Fraction{1, 60};
    apex.fNumber = Fraction{18, 10};
    apex.iso = 200;
    photo("apex-paper.jpg", {235, 228, 210}, apex, true);
    PhotoExif grow;
    grow.brightness = Fraction{52, 10};
    photo("blue-grow-light.jpg", {8, 40, 250}, grow, true);
    photo("purple-grow-light.jpg", {200, 5, 250}, grow, false);
    photo("red-grow-light.jpg", {250, 8, 40}, grow, true);
    if (canEncodeHeic()) {
        PhotoExif heic;
        heic.brightness = Fraction{4, 1};
        photos.push_back(folder.write("blue.heic", encodeHeic(640, 480, {8, 40, 250}, heic, 160)));
    }
    return photos;
}

// What the screen shows for each photo, opened one after the other.
std::map<std::string, std::pair<std::string, std::string>> screenShows(const std::vector<std::filesystem::path>& photos,
                                                                       const Settings& settings) {
    ScenarioApp s(settings.mode, {}, false);
    s.prefs().setString(core::PreferenceKey::unit, settings.unitLux ? "unit_Lux" : "unit_Fc");
    s.prefs().setDouble(core::PreferenceKey::calibrationFactor, settings.calibration);
    s.launch();
    std::map<std::string, std::pair<std::string, std::string>> shown;
    for (const auto& path : photos) {
        EXPECT_TRUE(s.app->camera.setPhoto(path)) << path;
        s.advance(0.5);
        shown[path.filename().string()] = {s.vc().labelLux.text(), s.vc().labelIntensity.text()};
    }
    return shown;
}

std::map<std::string, std::pair<std::string, std::string>> importShows(const std::vector<std::filesystem::path>& photos,
                                                                       const Settings& settings) {
    platform::BlockingRunLoop loop;
    platform::InMemoryCatalogue english;
    photos::SurveySettings survey;
    survey.reading = {settings.mode, settings.calibration, settings.unitLux};
    photos::PhotoSurvey reader(loop, english, "en_US", survey);
    reader.onProgress([&](const photos::SurveyProgress& p) {
        if (p.finished) loop.stop();
    });
    reader.start(photos);
    loop.run();
    std::map<std::string, std::pair<std::string, std::string>> shown;
    for (const auto& row : reader.rows()) {
        EXPECT_TRUE(row.reading) << row.displayName << ": " << row.facts.problem;
        if (!row.reading) continue;
        EXPECT_EQ(row.reading->unitLux, settings.unitLux);
        EXPECT_EQ(row.reading->unitText, settings.unitLux ? "Lux" : "Fc");
        EXPECT_TRUE(row.reading->text.ends_with(" " + row.reading->unitText));
        shown[row.displayName] = {row.reading->text, row.reading->className};
    }
    return shown;
}

TEST(PhotoSurveyNumbers, AnImportShowsWhatTheMeasurementScreenShowsForEachPhoto) {
    TempFolder folder;
    const auto photos = writePhotos(folder);
    const Settings cases[] = {
        {core::DetectionMode::Leaf, true, 1.0},  {core::DetectionMode::Window, true, 1.0},
        {core::DetectionMode::Paper, true, 1.0}, {core::DetectionMode::Paper, false, 1.3},
        {core::DetectionMode::Leaf, false, 0.7}, {core::DetectionMode::Window, true, 1.85},
    };
    std::set<std::string> texts;
    for (const Settings& settings : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << static_cast<int>(settings.mode) << (settings.unitLux ? " lux" : " fc")
                     << " calibration " << settings.calibration);
        const auto screen = screenShows(photos, settings);
        const auto import = importShows(photos, settings);
        EXPECT_EQ(import, screen);
        EXPECT_EQ(import.size(), photos.size());
        for (const auto& [name, shown] : import) texts.insert(shown.first);
    }
    // The cases reach different numbers, so agreeing means something.
    EXPECT_GT(texts.size(), 20u);
}

}  // namespace
}  // namespace quillow::measure
