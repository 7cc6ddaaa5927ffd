// A glance at a photo: the embedded preview when there is one, a reduced
// decode otherwise, and a refusal in the photo camera's words for a file it
// would refuse.

#include "platform/camera/PhotoGlance.h"
#include "platform/camera/PhotoFile.h"
#include "tests/platform/camera/HeifWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

namespace quillow::platform {
namespace {

using namespace photo_testing;

// Opens and glances in one step, so a test sees one error whichever step refused. The reason from
// opening is copied out only on failure, and callers that do not care may pass no string.
std::optional<PhotoGlance> glance(const std::filesystem::path& path, std::string* error = nullptr) {
    std::string opened;
    const auto file = PhotoFile::open(path, &opened);
    if (!file) {
        if (error) *error = opened;
        return std::nullopt;
    }
    return glancePhoto(*file, error);
}

TEST(PhotoGlance, APreviewIsReadInsteadOfThePhotoAndAReducedDecodeWithoutOne) {
    TempFolder folder;
    const auto draw = flat({40, 90, 200});
    PhotoExif withPreview;
    withPreview.brightness = Fraction{5, 1};
    withPreview.thumbnail = previewOf(800, 600, draw);
    PhotoExif without = withPreview;
    // Differs from the first photo in the preview alone, so that is what decides between the two
    // sources.
    without.thumbnail.clear();

    const auto a = glance(folder.write("a.jpg", encodeJpeg(800, 600, draw, withPreview)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->source, GlanceSource::Preview);
    EXPECT_EQ(a->width, 800);
    EXPECT_EQ(a->height, 600);
    // The width shows which picture was read: the preview is 160 wide, while a decode at an eighth
    // of 800 would be 100.
    EXPECT_EQ(a->picture.width, 160);
    EXPECT_TRUE(a->exif.attachments.exif);
    EXPECT_TRUE(a->exif.thumbnail.empty());  // the preview's bytes are not kept

    const auto b = glance(folder.write("b.jpg", encodeJpeg(800, 600, draw, without)));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->source, GlanceSource::ScaledDecode);
    EXPECT_EQ(b->picture.width, 100);  // an eighth
    EXPECT_EQ(b->picture.height, 75);
}

TEST(PhotoGlance, APreviewThatDoesNotFitThePhotoIsNotTrusted) {
    TempFolder folder;
    const auto draw = flat({40, 90, 200});
    struct Case {
        const char* what;
        std::vector<unsigned char> preview;
    };
    // The first preview is readable but has the wrong shape, 1:1 against 800:600. The second does
    // not begin with a JPEG's FF D8. Neither makes the photo itself unreadable, so a glance is
    // still expected.
    const Case cases[] = {
        {"square preview of a 4:3 photo", encodeJpeg(120, 120, draw)},
        {"a preview that is no JPEG", std::vector<unsigned char>(500, 0x42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoExif tags;
        tags.brightness = Fraction{5, 1};
        tags.thumbnail = c.preview;
        const auto g = glance(folder.write("p.jpg", encodeJpeg(800, 600, draw, tags)));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->source, GlanceSource::ScaledDecode);
    }
}

TEST(PhotoGlance, ACutPhotoIsRefusedEvenWithItsPreviewWhole) {
    TempFolder folder;
    PhotoExif tags;
    tags.brightness = Fraction{5, 1};
    tags.thumbnail = previewOf(640, 480, noise());
    auto bytes = encodeJpeg(640, 480, noise(), tags);
    // The preview sits in the EXIF block near the front and survives losing the last third, so a
    // glance that looked no further would miss the damage.
    bytes.resize(bytes.size() * 2 / 3);
    std::string error;
    EXPECT_FALSE(glance(folder.write("cut.jpg", bytes), &error));
    EXPECT_EQ(error, "the JPEG data ends early (a truncated file?)");

    // Only the end marker missing: read, as the photo camera reads it.
    const auto whole = glance(folder.write("noend.jpg", withoutEndMarker(encodeJpeg(640, 480, noise(), tags))), &error);
    ASSERT_TRUE(whole);
    // These tags carry a preview too, yet it must not be used here: a preview says nothing about
    // whether the image data behind it is complete.
    EXPECT_EQ(whole->source, GlanceSource::ScaledDecode);
}

TEST(PhotoGlance, RefusesWhatIsNoPhotoAndWhatIsTooLarge) {
    TempFolder folder;
    std::string error;
    const std::string text = "not a photo at all\n";
    EXPECT_FALSE(glance(folder.write("text.jpg", {text.begin(), text.end()}), &error));
    EXPECT_EQ(error, kNotAPhotoReason);
    EXPECT_FALSE(glance(folder.write("empty.jpg", {}), &error));
    EXPECT_EQ(error, kNotAPhotoReason);
    // The file claims 400 megapixels but was encoded at 64 × 48, so the refusal has to rest on the
    // declared size.
    EXPECT_FALSE(glance(folder.write("huge.jpg", claimingSize(encodeJpeg(64, 48, noise()), 20000, 20000)), &error));
    EXPECT_TRUE(error.starts_with("the photo is too large")) << error;
}

TEST(PhotoGlance, AHeicThumbnailIsUsedWhenThereIsOne) {
    // Writing HEIC depends on the encoders libheif has on the machine, so their absence skips the
    // test instead of failing it.
    if (!canEncodeHeic()) GTEST_SKIP() << "libheif cannot encode HEIC here";
    TempFolder folder;
    PhotoExif tags;
    tags.brightness = Fraction{4, 1};
    tags.dateTimeOriginal = "2024:05:01 14:03:22";
    const auto thumbed = glance(folder.write("t.heic", encodeHeic(512, 384, {200, 20, 180}, tags, 128)));
    ASSERT_TRUE(thumbed);
    EXPECT_EQ(thumbed->source, GlanceSource::Preview);
    // Matches the 128 passed to encodeHeic; an eighth of 512 would be 64.
    EXPECT_EQ(thumbed->picture.width, 128);
    EXPECT_EQ(thumbed->exif.dateTimeOriginal, "2024:05:01 14:03:22");
    const auto plain = glance(folder.write("p.heic", encodeHeic(512, 384, {200, 20, 180}, tags)));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->source, GlanceSource::ScaledDecode);
    // The glance reports the photo's own width, however small the decoded picture is.
    EXPECT_EQ(plain->width, 512);
}

}  // namespace
}  // namespace quillow::platform
