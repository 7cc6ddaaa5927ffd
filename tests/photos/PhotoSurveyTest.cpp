// An import of photos and folders: every file gets its row, as the workers
// finish, with the reading the measurement screen would show or the reason
// there is none; a row changes mode without its file; cancel stops it.

#include "photos/PhotoSurvey.h"
#include "platform/foundation/BlockingRunLoop.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace quillow::photos {
namespace {

namespace fs = std::filesystem;
using namespace platform::photo_testing;
using namespace std::chrono;

const platform::InMemoryCatalogue kEnglish;

platform::TimePoint fixedNow() {
    return time_point_cast<milliseconds>(sys_days{year{2026} / December / 18} + hours{9});
}

SurveySettings settingsFor(core::DetectionMode mode) {
    SurveySettings settings;
    settings.reading.mode = mode;
    settings.now = fixedNow;
    settings.zoneForLocal = [](sys_seconds) { return 60; };
    settings.zoneAt = [](sys_seconds) { return 60; };
    return settings;
}

// Runs a survey to its end on a real loop: the workers are real threads.
struct SurveyRun {
    platform::BlockingRunLoop loop;
    PhotoSurvey survey;
    std::vector<SurveyProgress> progress;

    explicit SurveyRun(SurveySettings settings) : survey(loop, kEnglish, "en_US", std::move(settings)) {
        survey.onProgress([this](const SurveyProgress& p) {
            progress.push_back(p);
            if (p.finished) loop.stop();
        });
    }
    void read(std::vector<fs::path> inputs) {
        survey.start(std::move(inputs));
        loop.run();
    }
    std::map<std::string, const PhotoRow*> byName() const {
        std::map<std::string, const PhotoRow*> rows;
        for (const auto& row : survey.rows()) rows[row.displayName] = &row;
        return rows;
    }
};

PhotoExif brightness(std::int64_t tenths) {
    PhotoExif tags;
    tags.brightness = Fraction{tenths, 10};
    return tags;
}

TEST(PhotoSurvey, EveryFileGetsItsRowWithItsReadingOrItsReason) {
    TempFolder folder;
    const auto leaf = flat({70, 120, 50});
    PhotoExif taken = brightness(55);
    taken.dateTimeOriginal = "2024:05:01 14:03:22";
    taken.offsetTimeOriginal = "+02:00";
    const auto photo = encodeJpeg(96, 72, leaf, taken);
    folder.write("bv.jpg", photo);
    folder.write("copy of bv.jpg", photo);
    folder.write("new\nline.jpg", photo);
    folder.write("say \"cheese\".jpg", encodeJpeg(96, 72, leaf, brightness(50)));
    folder.write(std::string("caf\xE9.jpg"), encodeJpeg(96, 72, leaf, brightness(45)));  // Latin-1, not UTF-8
    PhotoExif apex;
    apex.exposure = Fraction{1, 120};
    apex.fNumber = Fraction{18, 10};
    apex.iso = 50;
    folder.write("apex.jpg", encodeJpeg(96, 72, leaf, apex));
    PhotoExif iso0 = apex;
    iso0.iso = 0;
    folder.write("iso0.jpg", encodeJpeg(96, 72, leaf, iso0));
    folder.write("noexif.jpg", encodeJpeg(96, 72, leaf));
    PhotoExif future = brightness(55);
    future.dateTimeOriginal = "2099:01:01 10:00:00";
    folder.write("future.jpg", encodeJpeg(96, 72, leaf, future));
    const std::string text = "shopping list\n";
    folder.write("text.jpg", {text.begin(), text.end()});
    auto cut = encodeJpeg(320, 240, noise(), brightness(55));
    cut.resize(cut.size() / 2);
    folder.write("cut.jpg", cut);
    folder.write("huge.jpg", claimingSize(encodeJpeg(64, 48, noise(), brightness(55)), 20000, 20000));
    folder.write("big.jpg", encodeJpeg(400, 300, noise(), brightness(55)));
    fs::create_symlink("self.jpg", folder / "self.jpg");
    fs::create_directory(folder / "sub");
    fs::create_directory_symlink("..", folder / "sub" / "loop");
    folder.write("sub/inner.jpg", encodeJpeg(96, 72, leaf, brightness(60)));

    SurveySettings settings = settingsFor(core::DetectionMode::Leaf);
    settings.recursive = true;
    settings.limits.maxFileBytes = 100'000;  // big.jpg, with its noise, is larger
    SurveyRun run(settings);
    run.read({folder.path()});

    struct Expect {
        NoReading reason;
        std::string shown;  // the reading's text, or the problem's start
    };
    const std::map<std::string, Expect> expected{
        {"apex.jpg", {NoReading::None, "4,500 Lux"}},
        {"big.jpg", {NoReading::TooLarge, "the photo file is too large"}},
        {"bv.jpg", {NoReading::None, "8,500 Lux"}},
        {"caf\xEF\xBF\xBD.jpg", {NoReading::None, "4,250 Lux"}},
        {"copy of bv.jpg", {NoReading::None, "8,500 Lux"}},
        {"cut.jpg", {NoReading::Unreadable, "the JPEG data ends early"}},
        {"future.jpg", {NoReading::None, "8,500 Lux"}},
        {"huge.jpg", {NoReading::TooLarge, "the photo is too large"}},
        {"inner.jpg", {NoReading::None, "12,000 Lux"}},
        {"iso0.jpg", {NoReading::RefusedValues, "ISO 0 cannot be right"}},
        {"loop", {NoReading::Unreadable, "a link loop: the folder was read already"}},
        {"new\xEF\xBF\xBDline.jpg", {NoReading::None, "8,500 Lux"}},
        {"noexif.jpg", {NoReading::NoExposureData, "no exposure data"}},
        {"say \"cheese\".jpg", {NoReading::None, "6,000 Lux"}},
        {"self.jpg", {NoReading::Unreadable, "a link loop"}},
        {"text.jpg", {NoReading::NotAPhoto, "not a JPEG or HEIC photo"}},
    };
    const auto rows = run.byName();
    ASSERT_EQ(rows.size(), expected.size());
    for (const auto& [name, expect] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(rows.count(name));
        const PhotoRow& row = *rows.at(name);
        EXPECT_EQ(row.noReading(), expect.reason) << row.facts.problem;
        if (row.reading) {
            EXPECT_EQ(row.reading->text, expect.shown);
            EXPECT_EQ(row.facts.contentHash.size(), 64u);
        } else {
            EXPECT_TRUE(row.facts.problem.starts_with(expect.shown)) << row.facts.problem;
        }
    }

    // The photo's own time, and a time in the future kept but flagged.
    const auto& bv = *rows.at("bv.jpg");
    EXPECT_EQ(bv.facts.timeTaken->iso8601(), "2024-05-01T14:03:22+02:00");
    EXPECT_EQ(bv.facts.timeTaken->source, platform::TimeTakenSource::ExifWithOffset);
    EXPECT_EQ(rows.at("future.jpg")->facts.timeTaken->doubt, platform::TimeTakenDoubt::InFuture);
    EXPECT_EQ(rows.at("apex.jpg")->facts.timeTaken->source, platform::TimeTakenSource::FileModified);
    EXPECT_EQ(rows.at("apex.jpg")->facts.exposure.source, platform::ExposureSource::Apex);

    // Copies of one photo: one content, and the later row names the earlier.
    const auto& copy = *rows.at("copy of bv.jpg");
    const auto& newline = *rows.at("new\xEF\xBF\xBDline.jpg");
    EXPECT_EQ(copy.facts.contentHash, bv.facts.contentHash);
    EXPECT_EQ(newline.facts.contentHash, bv.facts.contentHash);
    EXPECT_EQ(static_cast<int>(bv.sameContentAs.has_value()) + static_cast<int>(copy.sameContentAs.has_value()) +
                  static_cast<int>(newline.sameContentAs.has_value()),
              2);
    // The one found first is the original, whichever worker finished first.
    EXPECT_FALSE(bv.sameContentAs.has_value());
    EXPECT_EQ(copy.sameContentAs, bv.index);
    EXPECT_EQ(newline.sameContentAs, bv.index);
    EXPECT_NE(rows.at("apex.jpg")->facts.contentHash, bv.facts.contentHash);

    // The path keeps the file's own bytes.
    EXPECT_EQ(rows.at("caf\xEF\xBF\xBD.jpg")->path.filename().native(), "caf\xE9.jpg");

    // Progress: listed first, then one step a row, the last one finished.
    ASSERT_FALSE(run.progress.empty());
    EXPECT_TRUE(run.progress.back().finished);
    EXPECT_FALSE(run.progress.back().cancelled);
    EXPECT_EQ(run.progress.back().done, expected.size());
    EXPECT_EQ(run.progress.back().total, expected.size());
}

TEST(PhotoSurvey, AFileNobodyMayReadGetsItsRow) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const auto path = folder.write("locked.jpg", encodeJpeg(32, 24, flat({1, 2, 3}), brightness(50)));
    ::chmod(path.c_str(), 0);
    SurveyRun run(settingsFor(core::DetectionMode::Leaf));
    run.read({path});
    ASSERT_EQ(run.survey.rows().size(), 1u);
    EXPECT_EQ(run.survey.rows()[0].noReading(), NoReading::Unreadable);
    EXPECT_TRUE(run.survey.rows()[0].facts.problem.starts_with("cannot open: Permission denied"));
}

TEST(PhotoSurvey, ThousandsOfOtherFilesGetRowsAndThePhotosAmongThemTheirReadings) {
    TempFolder folder;
    for (int i = 0; i < 10'000; ++i) writeFile(folder / ("note" + std::to_string(i) + ".txt"), {'h', 'i'});
    folder.write("plant.jpg", encodeJpeg(32, 24, flat({70, 120, 50}), brightness(55)));
    SurveyRun run(settingsFor(core::DetectionMode::Leaf));
    run.read({folder.path()});
    std::size_t notPhotos = 0, readings = 0;
    for (const auto& row : run.survey.rows()) {
        notPhotos += row.noReading() == NoReading::NotAPhoto ? 1 : 0;
        readings += row.reading ? 1 : 0;
    }
    EXPECT_EQ(notPhotos, 10'000u);
    EXPECT_EQ(readings, 1u);
    EXPECT_TRUE(run.progress.back().finished);
}

TEST(PhotoSurvey, ChangingARowsModeRecomputesItsReadingWithoutTheFile) {
    TempFolder folder;
    // Paper under a blue grow light: the paper mode corrects for the colour.
    const auto path = folder.write("paper.jpg", encodeJpeg(64, 48, flat({8, 40, 250}), brightness(55)));
    SurveySettings settings = settingsFor(core::DetectionMode::Leaf);
    settings.reading.calibrationFactor = 1.25;
    SurveyRun run(settings);
    run.read({path});
    ASSERT_EQ(run.survey.rows().size(), 1u);
    fs::remove(path);  // whatever comes next, it is not read again

    const auto shownFor = [&](core::DetectionMode mode) {
        EXPECT_TRUE(run.survey.setMode(0, mode));
        const PhotoRow& row = run.survey.rows()[0];
        EXPECT_EQ(row.mode, mode);
        return *row.reading;
    };
    std::vector<std::size_t> changed;
    run.survey.onRowChanged([&](std::size_t position) { changed.push_back(position); });
    const ShownReading leaf = shownFor(core::DetectionMode::Leaf);  // unchanged: no call
    const ShownReading paper = shownFor(core::DetectionMode::Paper);
    const ShownReading window = shownFor(core::DetectionMode::Window);
    EXPECT_EQ(changed, (std::vector<std::size_t>{0, 0}));
    EXPECT_FLOAT_EQ(leaf.colourCoefficient, 1.0f);
    EXPECT_FLOAT_EQ(paper.colourCoefficient, 3.0f);
    EXPECT_FLOAT_EQ(window.colourCoefficient, 1.0f);
    EXPECT_DOUBLE_EQ(paper.calibrationFactor, 1.25);
    EXPECT_NE(leaf.text, paper.text);
    EXPECT_NE(leaf.text, window.text);
    EXPECT_FALSE(run.survey.setMode(1, core::DetectionMode::Leaf));
}

TEST(PhotoSurvey, CancelStopsTheImportAndDropsRowsStillOnTheirWay) {
    TempFolder folder;
    for (int i = 0; i < 60; ++i) {
        folder.write("p" + std::to_string(i) + ".jpg", encodeJpeg(64, 48, flat({70, 120, 50}), brightness(50 + i)));
    }
    SurveySettings settings = settingsFor(core::DetectionMode::Leaf);
    settings.threads = 2;
    SurveyRun run(settings);
    run.survey.onRow([&](std::size_t position) {
        if (position == 0) run.survey.cancel();
    });
    run.read({folder.path()});
    EXPECT_EQ(run.survey.rows().size(), 1u);
    EXPECT_TRUE(run.survey.progress().cancelled);
    EXPECT_TRUE(run.survey.progress().finished);
    EXPECT_EQ(run.survey.progress().total, 60u);
}

}  // namespace
}  // namespace quillow::photos
