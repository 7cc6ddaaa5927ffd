#include "platform/ui/ImageLibrary.h"

#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;

// A folder of small files that look like (or fail to look like) pictures.
class ImageFolder : public ::testing::Test {
protected:
    ImageFolder() {
        static std::atomic<int> counter{0};
        do {
            folder_ = fs::temp_directory_path() /
                      ("quillow-images-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        } while (!fs::create_directory(folder_));
    }
    ~ImageFolder() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<unsigned char> jpeg(bool whole = true) {
        std::vector<unsigned char> bytes{0xFF, 0xD8, 0xFF, 0xE0};
        bytes.resize(64, 0x11);
        if (whole) bytes.insert(bytes.end(), {0xFF, 0xD9});
        return bytes;
    }
    static std::vector<unsigned char> png() {
        std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        bytes.resize(40, 0);
        bytes.insert(bytes.end(), {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
        return bytes;
    }
    std::size_t count(const Log& log, const std::string& line) const {
        std::size_t n = 0;
        for (const auto& written : log.lines()) n += written == line;
        return n;
    }

    fs::path folder_;
    Log log_;
};

TEST_F(ImageFolder, ANameFindsItsFileWithOrWithoutItsExtension) {
    write("01_jade.jpg", jpeg());
    write("leaf.png", png());
    ImageLibrary library(folder_.string(), log_);
    struct Case {
        const char* name;
        bool found;
    };
    for (const Case& c : {Case{"01_jade.png", true}, Case{"01_jade", true}, Case{"01_jade.jpg", true},
                          Case{"leaf", true}, Case{"leaf.jpg", true}, Case{"other.png", false}}) {
        const auto image = library.imageNamed(c.name);
        EXPECT_EQ(!image.isEmpty(), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(image.name, c.name);
        }
    }
}

TEST_F(ImageFolder, MissingAndUnreadablePicturesAreEmptyWithOneLineEach) {
    write("cut.jpg", jpeg(false));
    write("text.jpg", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'});
    write("tiny.jpg", {0xFF, 0xD8});
    ImageLibrary library(folder_.string(), log_);
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"gone.png", "cut.png", "text.png", "tiny.png"}) {
            EXPECT_TRUE(library.imageNamed(name).isEmpty()) << name;
        }
    }
    EXPECT_EQ(count(log_, "Image not found: gone.png"), 1u);
    EXPECT_EQ(count(log_, "Image unreadable: cut.png"), 1u);
    EXPECT_EQ(count(log_, "Image unreadable: text.png"), 1u);
    EXPECT_EQ(count(log_, "Image unreadable: tiny.png"), 1u);
    EXPECT_TRUE(library.imageNamed("").isEmpty());
    EXPECT_EQ(log_.lines().size(), 4u) << "no picture asked for: nothing to report";
}

TEST_F(ImageFolder, NamesThatCouldLeaveTheFolderFindNothing) {
    fs::create_directory(folder_ / "inner");
    write("inner/x.jpg", jpeg());
    write(".hidden.jpg", jpeg());
    ImageLibrary library((folder_ / "inner").string(), log_);
    const std::vector<std::string> names{"../inner/x.jpg",          "/etc/passwd",         "..",     ".hidden",
                                         std::string("x\0.jpg", 6), std::string(300, 'a'), "x\n.jpg"};
    for (const std::string& name : names) {
        EXPECT_TRUE(library.imageNamed(name).isEmpty()) << name;
        EXPECT_FALSE(ImageLibrary::fileFor(folder_ / "inner", name)) << name;
    }
    EXPECT_TRUE(ImageLibrary::fileFor(folder_ / "inner", "x.png"));
}

TEST_F(ImageFolder, AnotherFolderForgetsWhatWasFound) {
    ImageLibrary library(folder_.string(), log_);
    EXPECT_FALSE(library.hasImage("late.png"));
    write("late.jpg", jpeg());
    EXPECT_FALSE(library.hasImage("late.png")) << "looked up once per name";
    library.setFolder(folder_.string());
    EXPECT_TRUE(library.hasImage("late.png"));
}

}  // namespace
}  // namespace quillow::platform
