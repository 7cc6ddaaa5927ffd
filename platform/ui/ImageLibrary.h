#pragma once

#include "platform/ui/Outlets.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillow::platform {

class Log;

// Pictures by resource name ("01_jadePlant.png"), from one folder of files
// shipped beside the program. A name finds its file with or without its
// extension, as JPEG or PNG, so the catalogue's names stay as they are. A
// missing or unreadable picture is an empty image and one log line per name,
// never a failure. Main thread only; `fileFor` is safe anywhere.
class ImageLibrary {
public:
    ImageLibrary(std::string folder, Log& log);

    const std::string& folder() const { return folder_; }
    // Looks in another folder from now on (what was found before is forgotten).
    void setFolder(std::string folder);

    // The named picture, or an empty image when there is none to show.
    Image imageNamed(std::string_view name);
    // Whether the named picture can be shown (no log line).
    bool hasImage(std::string_view name);

    // The file a name stands for in `folder`, when it exists and looks like a
    // whole JPEG or PNG. Names that could leave the folder find nothing.
    static std::optional<std::filesystem::path> fileFor(const std::filesystem::path& folder, std::string_view name);

private:
    enum class Found { Yes, Missing, Unreadable };
    Found lookUp(std::string_view name);

    std::string folder_;
    Log& log_;
    std::map<std::string, Found, std::less<>> known_;
};

// The pictures' folder: $QUILLOW_IMAGE_DIR, else share/quillow/images found
// upwards from the program (an installed prefix or the build tree).
std::string installedImageDir();

}  // namespace quillow::platform
