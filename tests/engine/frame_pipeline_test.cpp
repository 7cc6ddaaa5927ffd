/*
 * Runs FrameProcessor on a complete measuring screen and checks what the user sees: value, class,
 * cursor and plant markers. A frame is turned into lux, corrected for colour in the paper mode,
 * capped, and then shown unless a result is frozen. AppState carries the frame counter, the last
 * reading and the cursor from one frame to the next, so many tests send several frames through one
 * screen and depend on their order. The remaining tests cover the marker switch and the lookup of
 * outlets by name.
 */
#include "support/Frames.h"
#include "support/MeasureScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace quillow::engine {
namespace {

using testing::colouredFrame;
using testing::exifFrame;
using testing::MeasureScreen;
using testing::plant;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FrameProcessor, ShowsClassValueAndCursorForALeafReading) {
    MeasureScreen screen;
    screen.vc.FrameProcessor(exifFrame(3));  // 1240 lux
    auto& vc = screen.vc;
    EXPECT_EQ(vc.labelIntensity.text(), "Medium");  // 2.4 × 1240 = 2976 → 3000
    EXPECT_EQ(vc.labelLux.text(), "3,000 Lux");
    EXPECT_FALSE(vc.result_very_low.isHidden());
    EXPECT_FLOAT_EQ(screen.state.lastLux, 1240.0f);
    EXPECT_FLOAT_EQ(screen.state.lastFootCandles, 1240.0f / 10.7639f);
    // The cursor follows the rounded value on the label: 3000 × 300 / 15000 − 10 = 50, where the
    // unrounded 2976 would give 49.52. lastLux above keeps the reading from before the display
    // factor and the rounding.
    EXPECT_FLOAT_EQ(screen.state.cursorOffset, 3000 * 300 / 15000.0f - 10);
    EXPECT_EQ(vc.m_storyCursorCon.constant(), screen.state.cursorOffset);
    EXPECT_EQ(vc.view().layoutPasses(), 1u);
}

// Bv 20 gives an estimate of 2,621,440, past the end of the table, so the coefficient is 1 and the
// cap does the work. Foot-candles need a cap of their own, as 120,000 / 10.7639 is still about
// 11,148. The label shows 1.2 times the capped lux here, against 2.4 times for the 1240 lux above.
TEST(FrameProcessor, CapsAt120000LuxAnd11000FootCandles) {
    MeasureScreen screen;
    screen.vc.FrameProcessor(exifFrame(20));
    EXPECT_EQ(screen.state.lastLux, 120000.0f);
    EXPECT_EQ(screen.state.lastFootCandles, 11000.0f);
    EXPECT_EQ(screen.vc.labelIntensity.text(), "High");
    EXPECT_EQ(screen.vc.labelLux.text(), "144,000 Lux");
    EXPECT_FLOAT_EQ(screen.state.cursorOffset, 300 - 0.75f * 20);
}

TEST(FrameProcessor, BadMetadataStillGivesAFiniteReading) {
    platform::SampleBuffer noExif;
    noExif.attachments = platform::Attachments{};
    auto tiny = exifFrame(2);
    tiny.imageBuffer = std::make_shared<platform::ImageBuffer>(1, 1);
    auto empty = exifFrame(2);
    empty.imageBuffer = std::make_shared<platform::ImageBuffer>(0, 0);
    const platform::SampleBuffer frames[] = {platform::SampleBuffer{},
                                             noExif,
                                             exifFrame(std::nullopt),
                                             exifFrame(kNaN),
                                             exifFrame(kInf),
                                             exifFrame(-kInf),
                                             exifFrame(1000),
                                             exifFrame(-1000),
                                             exifFrame(2, 0.0),
                                             exifFrame(2, -0.01),
                                             exifFrame(2, kNaN, kNaN),
                                             tiny,
                                             empty,
                                             colouredFrame(5, 200, 10, 240, 300, 200)};
    for (bool paper : {false, true}) {
        for (bool lux : {true, false}) {
            // One screen takes all the frames of a combination, so a bad value that stuck in the
            // state would also show up in the frames after it.
            MeasureScreen screen;
            screen.state.isExpertDetection = paper;
            screen.state.isUnitLux = lux;
            for (const auto& frame : frames) {
                screen.vc.FrameProcessor(frame);
                const std::string& text = screen.vc.labelLux.text();
                // The permitted characters leave out the minus sign and the letters of "inf" and
                // "nan". An empty label passes too, which happens in the paper mode: there, frames
                // without pixels are dropped before anything is shown.
                EXPECT_EQ(text.find_first_not_of("0123456789, toLuxFc"), std::string::npos) << text;
                EXPECT_TRUE(std::isfinite(screen.state.lastLux));
                EXPECT_TRUE(std::isfinite(screen.state.cursorOffset));
            }
        }
    }
}

// A live camera would repeat the same message with every frame, so only a change is logged: three
// bad frames give one line, and the first good one gives the second.
TEST(FrameProcessor, LogsAMetadataProblemOnceUntilItClears) {
    MeasureScreen screen;
    for (int i = 0; i < 3; ++i) screen.vc.FrameProcessor(exifFrame(kNaN));
    screen.vc.FrameProcessor(exifFrame(2));
    EXPECT_EQ(screen.log.takeLines(),
              (std::vector<std::string>{"FrameProcessor: brightness value is not a number, read as 0",
                                        "FrameProcessor: frame metadata complete again"}));
}

TEST(FrameProcessor, AShownResultFreezesLeafAndPaperButNotTheWindow) {
    for (auto mode : {core::DetectionMode::Leaf, core::DetectionMode::Paper, core::DetectionMode::Window}) {
        MeasureScreen screen;
        screen.state.setDetectionMode(mode);
        screen.vc.FrameProcessor(colouredFrame(3, 10, 40, 235));
        const std::string shown = screen.vc.labelLux.text();
        const float cursor = screen.state.cursorOffset;

        screen.vc.isResult = true;
        // Bv 10 is far brighter than Bv 3, so a label that still updates is bound to change. Four
        // more frames also bring the colour step round again, on the fifth frame overall.
        for (int i = 0; i < 4; ++i) screen.vc.FrameProcessor(colouredFrame(10, 10, 40, 235));
        const bool frozen = mode != core::DetectionMode::Window;
        EXPECT_EQ(screen.vc.labelLux.text() == shown, frozen) << static_cast<int>(mode);
        EXPECT_EQ(screen.state.cursorOffset == cursor, frozen);
        // The counter and the colour coefficient go on underneath.
        EXPECT_EQ(screen.state.frameCounter, 1);
        EXPECT_EQ(screen.vc.g_coefCol, mode == core::DetectionMode::Paper ? 3.0f : 1.0f);
    }
}

// The numbers of a shown value ("23,500 Lux", "20 to 48 Fc").
std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> numbers;
    std::string digits;
    // The added space ends a number that stands last in the text. A comma neither joins the digits
    // nor ends them, so "23,500 Lux" gives 23500, while "20 to 48 Fc" gives 20 and 48.
    for (char ch : text + ' ') {
        if ((ch >= '0' && ch <= '9') || ch == '.') {
            digits += ch;
        } else if (ch != ',' && !digits.empty()) {
            numbers.push_back(std::stod(digits));
            digits.clear();
        }
    }
    return numbers;
}

int classRank(const std::string& name) {
    const std::vector<std::string> names{"Very Low", "Low", "Medium", "High"};
    // An unknown name gives 4, the position past the end, which the caller rejects with its check
    // that the rank is below 4.
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// A brighter scene never reads lower: from a dark room to full sun, in every
// mode and unit, neither the value, nor the class, nor the cursor falls. (The
// foot-candle range collapses to its first value above 300 fc by design, so
// its second value is followed up to there.)
TEST(FrameProcessor, NothingShownFallsAsTheLightRises) {
    for (auto mode : {core::DetectionMode::Leaf, core::DetectionMode::Paper, core::DetectionMode::Window}) {
        for (bool lux : {true, false}) {
            MeasureScreen screen;
            screen.state.setDetectionMode(mode);
            screen.state.isUnitLux = lux;
            std::vector<double> previous{0, 0};
            int previousClass = 0;
            // An offset of −10 is what the cursor formula gives for a value of 0, so the first
            // frame is compared with the lowest position.
            float previousCursor = -10;
            for (int step = 0; step <= 18 * 200; ++step) {
                // Computing Bv from the step number avoids the error that repeated adding would
                // build up. The 3,601 steps run from −2 to 16, each 1/200 apart.
                const double bv = -2 + step / 200.0;
                // Grey has no saturation and matches no colour rule, so the coefficient stays 1
                // and the brightness alone moves the reading. The pixels are still needed, since
                // the paper mode drops a frame without them when its colour step is due.
                screen.vc.FrameProcessor(colouredFrame(bv, 200, 200, 200, 16, 12));
                const std::string& text = screen.vc.labelLux.text();
                SCOPED_TRACE(::testing::Message() << static_cast<int>(mode) << " Bv " << bv << ": " << text);
                const auto shown = numbersIn(text);
                // This has to stop the test on failure, because the lines below index into the
                // numbers found.
                ASSERT_EQ(shown.size(), lux ? 1u : 2u);
                EXPECT_GE(shown[0], previous[0]);
                if (!lux && screen.state.lastFootCandles <= 300) {
                    EXPECT_GE(shown[1], previous[1]);
                }
                const int cls = classRank(screen.vc.labelIntensity.text());
                ASSERT_LT(cls, 4);
                EXPECT_GE(cls, previousClass);
                EXPECT_GE(screen.state.cursorOffset, previousCursor);
                previous = shown;
                previousClass = cls;
                previousCursor = screen.state.cursorOffset;
            }
        }
    }
}

// Without the expert display the shown result would freeze the leaf mode at the "Medium" of the
// first frame. "High" proves that the second frame got through.
TEST(FrameProcessor, TheExpertDisplayKeepsAResultLive) {
    MeasureScreen screen;
    screen.state.isExpertDisplay = true;
    screen.vc.FrameProcessor(colouredFrame(3, 128, 128, 128));
    screen.vc.isResult = true;
    screen.vc.FrameProcessor(colouredFrame(6, 128, 128, 128));
    EXPECT_EQ(screen.vc.labelIntensity.text(), "High");
}

// The image's revision before and after each frame tells whether the colour step ran. It is due
// when the counter is 0, hence frames 1, 5 and 9, and it needs the paper mode, as the leaf mode
// has no such step.
TEST(FrameProcessor, RunsTheColourStepOnEveryFourthFrameFromTheFirst) {
    MeasureScreen screen;
    screen.state.isExpertDetection = true;
    std::vector<int> analysed;
    for (int frame = 1; frame <= 9; ++frame) {
        const auto before = screen.vc.debugImage.revision();
        // Each frame a different size, so every analysis shows a new image.
        screen.vc.FrameProcessor(colouredFrame(3, 200, 200, 200, 600 + frame, 480));
        if (screen.vc.debugImage.revision() != before) analysed.push_back(frame);
    }
    EXPECT_EQ(analysed, (std::vector<int>{1, 5, 9}));
}

TEST(FrameProcessor, DropsADueFrameWithoutPixelsWhole) {
    MeasureScreen screen;
    screen.state.isExpertDetection = true;
    screen.vc.FrameProcessor(exifFrame(3));  // counter 0: colour step due, no image buffer
    // The counter must not advance for a dropped frame: the step stays due and the next frame with
    // pixels takes it, where otherwise the colour would wait for another full round.
    EXPECT_EQ(screen.state.frameCounter, 0);
    EXPECT_EQ(screen.vc.labelLux.text(), "");
    EXPECT_TRUE(screen.log.contains("FrameProcessor: frame without image buffer dropped"));

    screen.state.isExpertDetection = false;  // leaf: no colour step, pixels not needed
    screen.vc.FrameProcessor(exifFrame(3));
    EXPECT_EQ(screen.state.frameCounter, 1);
    EXPECT_EQ(screen.vc.labelLux.text(), "3,000 Lux");
}

TEST(FrameProcessor, MarksTheChosenPlantsNeed) {
    MeasureScreen screen;
    // The last number of each plant is the light level it needs, on the scale of showBestMarker: 4
    // marks high and 2 marks low. The second argument of setWheel is the selected row, here the
    // Aloe.
    screen.setWheel({plant(32, "All plants", 0), plant(7, "Aloe", 4), plant(8, "Fern", 2)}, 1);
    auto& vc = screen.vc;
    vc.FrameProcessor(exifFrame(3));
    EXPECT_FALSE(vc.label_best_high.isHidden());
    EXPECT_FALSE(vc.arrow_best_high.isHidden());
    EXPECT_TRUE(vc.label_best_low.isHidden());
    EXPECT_TRUE(vc.arrow_best_med.isHidden());

    // Only the row changes here, with no call to refresh the markers. The next frame reads it and
    // has to hide the old marker as well as show the new one.
    vc.wheel_last_row = 2;
    vc.FrameProcessor(exifFrame(3));
    EXPECT_FALSE(vc.label_best_low.isHidden());
    EXPECT_TRUE(vc.label_best_high.isHidden());
}

TEST(FrameProcessor, AllPlantsShowsTheAdviceOfTheReadingsClass) {
    MeasureScreen screen;
    // The advice records follow the order of the classes, from very low to high, so a "Medium"
    // reading takes the third.
    screen.state.adviceRecordList = {plant(1, "A1", 2, "very low advice"), plant(2, "A2", 2, "low advice"),
                                     plant(3, "A3", 2, "medium advice"), plant(4, "A4", 2, "high advice")};
    screen.setWheel({plant(32, "All plants", 0), plant(7, "Aloe", 4)}, 0);
    // Showing a marker first makes the later check meaningful: choosing all plants has to hide a
    // marker left over from a single plant.
    screen.vc.showBestMarker(4);
    screen.state.isUnitLux = false;
    screen.vc.FrameProcessor(exifFrame(3));  // Medium
    auto& vc = screen.vc;
    EXPECT_TRUE(vc.label_best_high.isHidden());
    EXPECT_EQ(vc.label_plant_name.text(), "Medium Light Intensity");
    EXPECT_EQ(vc.label_plant_science.text(), "");
    EXPECT_EQ(vc.label_plant_light.text(), "250 to 1,000 fc");
    EXPECT_EQ(vc.label_plant_text.text(), "medium advice");
}

TEST(FrameProcessor, LeavesTheMarkersAloneWhileTheWheelAndItsRecordsDisagree) {
    MeasureScreen screen;
    auto& vc = screen.vc;
    // The medium marker is set by hand, and no plant below needs level 3. If a frame used a record
    // in spite of the mismatch, the marker would move to low or high.
    vc.showBestMarker(3);
    const auto onlyMediumShown = [&] {
        return vc.label_best_low.isHidden() && !vc.label_best_med.isHidden() && vc.label_best_high.isHidden();
    };
    screen.setWheel({plant(7, "Aloe", 4)}, 0);
    // The wheel now lists two rows for one record, so even the valid row 0 can't be trusted to
    // mean the same plant.
    vc.pickerData.push_back("stale row");
    vc.FrameProcessor(exifFrame(3));
    EXPECT_TRUE(onlyMediumShown());
    // With a single plant only row 0 exists: −1 is before the list, 1 is the first row past its
    // end and 5 is well beyond. None of them may be used as an index.
    for (int row : {-1, 1, 5}) {
        screen.setWheel({plant(7, "Aloe", 2)}, row);
        vc.FrameProcessor(exifFrame(3));
        EXPECT_TRUE(onlyMediumShown()) << row;
    }
}

TEST(ShowBestMarker, ShowsOnlyTheLevelsMarker) {
    MeasureScreen screen;
    auto& vc = screen.vc;
    struct Case {
        int level;
        bool low, med, high;
    };
    // The cases share one screen, so each call also has to clear the marker of the case before it.
    // Levels 0 and 1 have no marker and hide all three, each label together with its arrow.
    for (const Case& c : {Case{2, true, false, false}, Case{3, false, true, false}, Case{4, false, false, true},
                          Case{1, false, false, false}, Case{0, false, false, false}}) {
        vc.showBestMarker(c.level);
        EXPECT_EQ(!vc.label_best_low.isHidden(), c.low) << c.level;
        EXPECT_EQ(!vc.arrow_best_low.isHidden(), c.low);
        EXPECT_EQ(!vc.label_best_med.isHidden(), c.med);
        EXPECT_EQ(!vc.arrow_best_med.isHidden(), c.med);
        EXPECT_EQ(!vc.label_best_high.isHidden(), c.high);
        EXPECT_EQ(!vc.arrow_best_high.isHidden(), c.high);
    }
}

TEST(ViewController, FindsEveryPipelineOutletByName) {
    MeasureScreen screen;
    for (const char* name : {"labelLux", "m_storyCursorCon", "label_plant_text", "debugImage", "debugColor", "view"}) {
        // The lookup returns null for an unknown name, so this check has to end the test before
        // the next line uses the pointer. Comparing the outlet's own name catches an entry that
        // leads to the wrong object.
        ASSERT_NE(screen.vc.outlet(name), nullptr) << name;
        EXPECT_EQ(screen.vc.outlet(name)->name(), name);
    }
    EXPECT_EQ(screen.vc.outlet("nope"), nullptr);
}

}  // namespace
}  // namespace quillow::engine
