// The files an import reads from what the user gave: folders opened in name
// order, subfolders when asked, and everything that cannot be a photo kept
// with its reason.

#include "photos/PhotoEntries.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace quillow::photos {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(PhotoEntries, FoldersOpenInNameOrderWithSubfoldersWhenAsked) {
    testing::TempFolder folder;
    touch(folder / "b.jpg");
    touch(folder / "a.jpg");
    fs::create_directory(folder / "sub");
    touch(folder / "sub" / "c.heic");
    const auto names = [&](bool recursive) {
        std::vector<std::string> found;
        for (const auto& entry : collectPhotoEntries({folder.path()}, recursive)) {
            EXPECT_EQ(entry.refused, NoReading::None) << entry.path;
            found.push_back(fs::relative(entry.path, folder.path()).string());
        }
        return found;
    };
    EXPECT_EQ(names(false), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"a.jpg", "b.jpg", "sub/c.heic"}));
}

TEST(PhotoEntries, LinkLoopsPipesAndMissingFilesEachGetTheirReason) {
    testing::TempFolder folder;
    fs::create_directory(folder / "sub");
    fs::create_directory_symlink("..", folder / "sub" / "up");  // a loop back to the top
    fs::create_symlink("self.jpg", folder / "self.jpg");        // a link to itself
    fs::create_symlink("gone.jpg", folder / "dangling.jpg");
    ASSERT_EQ(::mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    touch(folder / "ok.jpg");

    const auto entries = collectPhotoEntries({folder.path(), folder / "missing.jpg"}, true);
    std::map<std::string, std::pair<NoReading, std::string>> found;
    for (const auto& e : entries) found[e.path.lexically_relative(folder.path()).string()] = {e.refused, e.problem};
    const std::map<std::string, std::pair<NoReading, std::string>> expected{
        {"dangling.jpg", {NoReading::Unreadable, "cannot open: No such file or directory"}},
        {"missing.jpg", {NoReading::Unreadable, "cannot open: No such file or directory"}},
        {"ok.jpg", {NoReading::None, ""}},
        {"pipe.jpg", {NoReading::NotAPhoto, "is a named pipe, not a photo file"}},
        {"self.jpg", {NoReading::Unreadable, "a link loop: Too many levels of symbolic links"}},
        {"sub/up", {NoReading::Unreadable, "a link loop: the folder was read already"}},
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(entries.size(), expected.size());
}

}  // namespace
}  // namespace quillow::photos
