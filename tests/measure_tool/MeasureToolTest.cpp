// quillow-measure's command line and its three outputs.

#include "app/measure/MeasureCommandLine.h"
#include "app/measure/MeasureReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillow::measure_tool {
namespace {

using namespace std::chrono;

TEST(MeasureCommandLine, ReadsOptionsAnywhereAndEverythingElseAsPhotos) {
    const auto line =
        parseMeasureCommandLine({"a.jpg", "--mode", "paper", "--unit", "fc", "--calibration", "1.25", "--recursive",
                                 "--json", "dir", "--lang", "sv", "--", "--not-an-option.jpg", "-"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.mode, core::DetectionMode::Paper);
    EXPECT_EQ(line.unitLux, false);
    EXPECT_EQ(line.calibration, 1.25);
    EXPECT_TRUE(line.recursive);
    EXPECT_EQ(line.format, OutputFormat::Json);
    EXPECT_EQ(line.common.language, "sv");
    EXPECT_EQ(line.common.region, "SE");
    EXPECT_EQ(line.inputs, (std::vector<std::filesystem::path>{"a.jpg", "dir", "--not-an-option.jpg", "-"}));
    EXPECT_FALSE(line.saveTo);

    const auto saving = parseMeasureCommandLine({"--save-to", "Kitchen window", "a.jpg", "--spots", "j.db"});
    ASSERT_EQ(saving.error, "");
    EXPECT_EQ(saving.saveTo, "Kitchen window");
    EXPECT_EQ(saving.common.spotsFile, std::filesystem::path("j.db"));
    EXPECT_EQ(saving.inputs, (std::vector<std::filesystem::path>{"a.jpg"}));

    const auto defaults = parseMeasureCommandLine({"photo.heic"});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.mode, core::DetectionMode::Leaf);
    EXPECT_FALSE(defaults.unitLux);
    EXPECT_FALSE(defaults.calibration);
    EXPECT_EQ(defaults.format, OutputFormat::Table);
    EXPECT_TRUE(parseMeasureCommandLine({"--help"}).common.help);
    EXPECT_TRUE(parseMeasureCommandLine({"--version"}).common.version);
}

TEST(MeasureCommandLine, RefusesWhatItCannotDoWithTheReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "no photo or folder given"},
        {{"--mode", "desk", "a.jpg"}, "unknown mode desk (leaf, window or paper)"},
        {{"--unit", "cd", "a.jpg"}, "unknown unit cd (lux or fc)"},
        {{"--calibration", "3", "a.jpg"}, "--calibration needs a number from 0.5 to 2, not 3"},
        {{"--calibration", "1,2", "a.jpg"}, "--calibration needs a number from 0.5 to 2, not 1,2"},
        {{"--calibration", "nan", "a.jpg"}, "--calibration needs a number from 0.5 to 2, not nan"},
        {{"a.jpg", "--mode"}, "--mode needs a value"},
        {{"--spots", "j.db", "a.jpg"}, "--spots names the journal --save-to saves to: give --save-to SPOT too"},
        {{"a.jpg", "--save-to"}, "--save-to needs a value"},
        {{"--save-to", " \t", "a.jpg"}, "--save-to cannot save to that spot: A spot needs a name."},
        {{"--save-to", "Desk\u202E", "a.jpg"},
         "--save-to cannot save to that spot: A spot name cannot hold characters that change the direction of the "
         "text."},
        {{"--camera", "sim", "a.jpg"}, "unknown option --camera"},
        {{"--lang", "fr", "a.jpg"}, "unknown language fr (en, sv or de)"},
        {{""}, "an empty photo name"},
    };
    for (const auto& [arguments, error] : cases) {
        SCOPED_TRACE(error);
        EXPECT_EQ(parseMeasureCommandLine(arguments).error, error);
    }
}

photos::PhotoRow rowNamed(const std::string& name, bool withReading) {
    photos::PhotoRow row;
    row.path = "/photos/" + name;
    row.displayName = photos::displayFileName(row.path);
    row.mode = core::DetectionMode::Paper;
    platform::PhotoTimeTaken taken;
    taken.utc = time_point_cast<milliseconds>(sys_days{year{2024} / May / 1} + hours{12} + minutes{3});
    taken.offsetMinutes = 120;
    taken.source = platform::TimeTakenSource::ExifWithOffset;
    row.facts.timeTaken = taken;
    row.facts.contentHash = std::string(64, 'a');
    platform::ExifDictionary exif;
    exif.set(platform::ExifKey::BrightnessValue, 5.5);
    row.facts.attachments.exif = exif;
    row.facts.exposure.source = platform::ExposureSource::BrightnessValue;
    row.facts.exposure.brightnessValue = 5.5;
    if (withReading) {
        photos::ShownReading reading;
        reading.text = "3,750 Lux";
        reading.unitText = "Lux";
        reading.cls = core::IntensityClass::Medium;
        reading.className = "Medium";
        reading.colourCoefficient = 3.0f;
        row.reading = reading;
    } else {
        row.facts.refused = photos::NoReading::Unreadable;
        row.facts.problem = "the JPEG data ends early (a truncated file?)";
    }
    return row;
}

TEST(MeasureReport, CsvQuotesNamesWithCommasQuotesAndLineBreaks) {
    platform::InMemoryCatalogue english;
    MeasureReport csv(OutputFormat::Csv, english, "en_US");
    EXPECT_TRUE(csv.header().starts_with("path,file,taken,taken_from,"));
    EXPECT_TRUE(csv.header().ends_with("no_reading,reason\r\n"));

    const std::string line = csv.line(rowNamed("say \"hi\",\nthere.jpg", true));
    EXPECT_TRUE(
        line.starts_with("\"/photos/say \"\"hi\"\",\xEF\xBF\xBDthere.jpg\",\"say \"\"hi\"\",\xEF\xBF\xBDthere.jpg\","
                         "2024-05-01T14:03:00+02:00,exif,,paper,\"3,750 Lux\",lux,medium,Medium,"))
        << line;
    EXPECT_NE(line.find(",blue 3,"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(",,\r\n")) << line;

    // A name a spreadsheet would run as a formula is shown as text.
    const std::string formula = csv.line(rowNamed("=cmd.jpg", false));
    EXPECT_NE(formula.find(",'=cmd.jpg,"), std::string::npos) << formula;
    EXPECT_TRUE(formula.ends_with(",unreadable,Unreadable: the JPEG data ends early (a truncated file?)\r\n"))
        << formula;
}

TEST(MeasureReport, JsonLinesAreValidUtf8ObjectsEvenForBrokenNames) {
    platform::InMemoryCatalogue english;
    MeasureReport json(OutputFormat::Json, english, "en_US");
    EXPECT_EQ(json.header(), "");
    const std::string line = json.line(rowNamed("caf\xE9\n.jpg", true));
    ASSERT_TRUE(line.ends_with("}\n"));
    EXPECT_EQ(line.find('\n'), line.size() - 1);  // one line
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["file"], "caf\xEF\xBF\xBD\xEF\xBF\xBD.jpg");
    EXPECT_EQ(parsed["taken"], "2024-05-01T14:03:00+02:00");
    EXPECT_EQ(parsed["reading"]["text"], "3,750 Lux");
    EXPECT_EQ(parsed["reading"]["class"], "medium");
    EXPECT_EQ(parsed["colourCorrection"]["light"], "blue");
    EXPECT_EQ(parsed["exposure"]["from"], "brightness-value");
    EXPECT_EQ(parsed["exposure"]["brightnessValue"], 5.5);
    EXPECT_TRUE(parsed["noReading"].is_null());

    const auto refused = nlohmann::json::parse(json.line(rowNamed("cut.jpg", false)));
    EXPECT_TRUE(refused["reading"].is_null());
    EXPECT_EQ(refused["noReading"], "unreadable");
    EXPECT_EQ(refused["reason"], "Unreadable: the JPEG data ends early (a truncated file?)");
}

TEST(MeasureReport, TheTableLinesUpItsColumnsAndLetsAReasonRunOn) {
    platform::InMemoryCatalogue english;
    MeasureReport table(OutputFormat::Table, english, "en_US");
    const auto a = rowNamed("a.jpg", true);
    const auto b = rowNamed("longer name.jpg", false);
    const auto widths = table.tableWidths({&a, &b});
    EXPECT_EQ(table.tableHeading(widths),
              "File             Taken             Reading    Class   Exposure              Colour correction\n");
    EXPECT_EQ(table.line(a, widths),
              "a.jpg            2024-05-01 14:03  3,750 Lux  Medium  Brightness value 5.5  Blue light ×3\n");
    EXPECT_EQ(table.line(b, widths),
              "longer name.jpg  2024-05-01 14:03  Unreadable: the JPEG data ends early (a truncated file?)\n");
    EXPECT_EQ(table.problemLine(b),
              "/photos/longer name.jpg: Unreadable: the JPEG data ends early (a truncated file?)\n");
}

}  // namespace
}  // namespace quillow::measure_tool
