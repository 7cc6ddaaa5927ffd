// Driver scripts of any bytes, run line by line against one app on the
// manual camera (frames only from `frame` lines, so `advance` stays quick).
// Every line must give its answer or an error line, never a crash or a hang.

#include "app/driver/DriverSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::unique_ptr<quillow::driver::DriverSession> makeSession() {
    quillow::app::HarnessOptions options;
    options.camera = quillow::platform::CaptureSystem::Kind::Manual;
    return std::make_unique<quillow::driver::DriverSession>(std::move(options));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh app now and then keeps runs comparable without paying for a
    // launch on every input.
    static std::unique_ptr<quillow::driver::DriverSession> session;
    static int uses = 0;
    if (!session || ++uses % 64 == 0) session = makeSession();

    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    int lines = 0;
    const auto sink = [](const std::string& line) {
        if (line.empty() || line.front() != '{') __builtin_trap();  // every answer is one JSON object
    };
    while (start <= script.size() && lines++ < 32) {
        const std::size_t end = script.find('\n', start);
        const std::string_view line =
            script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!session->execute(line, sink)) {
            session = makeSession();  // `quit` ends a session, as it ends the driver
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return 0;
}
