// The photos commands' arguments: each table names a command line and what
// the driver makes of it, or the error it prints.
#include "app/driver/PhotosArguments.h"

#include <gtest/gtest.h>

#include <variant>

namespace quillow::driver {
namespace {

using core::DetectionMode;
using Rows = std::vector<std::size_t>;

TEST(DriverPhotosArguments, EachCommandReadsItsArgumentsOrSaysWhatIsWrong) {
    const std::string rows = "photo rows are whole numbers from 1, as 2 or 1,3 or 2-5";
    const std::string mode = "photos mode needs ROW leaf|window|paper";
    const std::string save = "photos save needs SPOT [ROWS]";
    const std::vector<std::pair<std::string, std::variant<PhotosCommand, std::string>>> table{
        {"photos", PhotosCommand{PhotosList{}}},
        {"photos import a.jpg", PhotosCommand{PhotosImport{{"a.jpg"}}}},
        {"photos import a.jpg  dir/ \"my photos/b c.heic\"",
         PhotosCommand{PhotosImport{{"a.jpg", "dir/", "my photos/b c.heic"}}}},
        {"photos import \"say \\\"cheese\\\".jpg\"", PhotosCommand{PhotosImport{{"say \"cheese\".jpg"}}}},
        {"photos import", "photos import needs a file or folder"},
        {"photos import \"open", "a quoted word lacks its closing quote"},
        {"photos mode 2 window", PhotosCommand{PhotosMode{2, DetectionMode::Window}}},
        {"photos mode 1 paper", PhotosCommand{PhotosMode{1, DetectionMode::Paper}}},
        {"photos mode 0 leaf", rows},
        {"photos mode -1 leaf", rows},
        {"photos mode 1.5 leaf", rows},
        {"photos mode 99999999999999999999 leaf", rows},
        {"photos mode 1 lamp", mode},
        {"photos mode 1", mode},
        {"photos mode 1 leaf extra", mode},
        {"photos save Kitchen", PhotosCommand{PhotosSave{"Kitchen", std::nullopt}}},
        {"photos save \"Living room\" 1,3-5,2", PhotosCommand{PhotosSave{"Living room", Rows{1, 3, 4, 5, 2}}}},
        {"photos save Kitchen 7", PhotosCommand{PhotosSave{"Kitchen", Rows{7}}}},
        {"photos save Kitchen 1,x", rows},
        {"photos save Kitchen 5-3", rows},
        {"photos save Kitchen 1,", rows},
        {"photos save Kitchen -2", rows},
        {"photos save", save},
        {"photos save \"\"", save},
        {"photos save Living room 2", save},
        {"photos cancel", PhotosCommand{PhotosCancel{}}},
        {"photos cancel now", "wrong arguments for photos cancel"},
        {"photos frobnicate", "unknown photos command: frobnicate"},
    };
    for (const auto& [line, expected] : table) {
        SCOPED_TRACE(line);
        const auto parsed = photosArguments(line);
        if (const auto* error = std::get_if<std::string>(&expected)) {
            EXPECT_FALSE(parsed.value.has_value());
            EXPECT_EQ(parsed.error, *error);
        } else {
            ASSERT_TRUE(parsed.value.has_value()) << parsed.error;
            EXPECT_EQ(*parsed, std::get<PhotosCommand>(expected));
        }
    }
}

}  // namespace
}  // namespace quillow::driver
