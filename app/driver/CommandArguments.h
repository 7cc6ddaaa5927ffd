#pragma once

#include "platform/camera/CameraAccess.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/camera/SceneModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::driver {

// The words of one command line, the command first.
using Words = std::vector<std::string>;

// A command's arguments as read, or why they were refused (the text of the
// driver's error line).
template <typename T>
struct Parsed {
    std::optional<T> value;
    std::string error;

    static Parsed refused(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

struct Rgb {
    int r = 128, g = 128, b = 128;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// `frame BV EXPOSURE FNUMBER [R,G,B]` or `frame noexif`: the attachments the
// frame carries (`-` leaves a key out; any number, NaN too, goes in as
// written) and its centre colour.
struct ManualFrame {
    platform::Attachments attachments;
    Rgb colour;
};

// `select OUTLET ROW` picks a picker row, `select OUTLET SECTION:ROW` a table row.
struct RowChoice {
    std::string outlet;
    std::optional<int> section;
    int row = 0;
    friend bool operator==(const RowChoice&, const RowChoice&) = default;
};

struct ZoomChoice {
    std::string outlet;
    double scale = 1;
    friend bool operator==(const ZoomChoice&, const ZoomChoice&) = default;
};

// `notify active|resign|interrupted [REASON]|interruption-ended`
struct Notice {
    enum class Kind { Active, Resign, Interrupted, InterruptionEnded };
    Kind kind = Kind::Active;
    std::optional<std::int64_t> reason;  // with Interrupted
    friend bool operator==(const Notice&, const Notice&) = default;
};

// `dump [CLASS [OUTLET…]]`: the screen in front, or the controller of that
// class; with outlets, only those (each named once).
struct DumpChoice {
    std::optional<std::string> screen;
    std::vector<std::string> outlets;
    friend bool operator==(const DumpChoice&, const DumpChoice&) = default;
};

// One virtual day at most: longer spans would keep the driver busy for hours
// of real time.
inline constexpr double kMaxAdvanceSeconds = 86400;

// Each reads its command's words, the count of arguments included.
Parsed<double> advanceArguments(const Words& words);
// The scene `light LUX [colour] [target]` asks for; what it leaves out stays
// as in `current`.
Parsed<platform::Scene> lightArguments(const Words& words, const platform::Scene& current);
Parsed<ManualFrame> frameArguments(const Words& words);
Parsed<RowChoice> selectArguments(const Words& words);
Parsed<int> tabArguments(const Words& words);
Parsed<int> scopeArguments(const Words& words);
Parsed<ZoomChoice> zoomArguments(const Words& words);
Parsed<Notice> notifyArguments(const Words& words);
Parsed<platform::AuthorizationStatus> cameraArguments(const Words& words);
Parsed<DumpChoice> dumpArguments(const Words& words);

}  // namespace quillow::driver
