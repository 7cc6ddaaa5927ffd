// Choosing the camera and adding it to the capture session.

#include "engine/GlobalStuff.h"
#include "platform/foundation/CrashLogger.h"

namespace quillow::engine {

std::shared_ptr<platform::CaptureDevice> GlobalStuff::addVideoInputFrontBack(platform::CaptureSession& session,
                                                                             platform::CaptureSystem& system,
                                                                             core::AppState& state,
                                                                             platform::Log& log) {
    if (!state.crashLoggerInstalled) {
        state.crashLoggerInstalled = true;
        platform::installCrashLogger(log);
    }

    std::shared_ptr<platform::CaptureDevice> candidate;
    for (const auto& device : system.devicesWithVideo()) {
        if (device->position() == platform::DevicePosition::Back) {
            log.write("Device position : back");
            candidate = device;
        } else {
            log.write("Device position : front");
            setZoom(*device, log);
        }
    }
    if (auto wide = system.defaultBackWideAngleCamera()) {
        if (wide == candidate) log.write("For info: backCamera == videoDevice");
        log.write("Found WideCamera back - take it");
        candidate = wide;
    }

    std::string error;
    auto input = system.makeInput(candidate, &error);
    if (!input) return candidate;
    if (session.canAddInput(*input)) {
        session.addInput(std::move(input));
        return candidate;
    }
    log.write("Couldn't add front facing video input.\nMake sure the input is not already added\nNote that "
              "AVCaptureSessionPreset1920x1080 not supported for front camera");
    return nullptr;
}

void GlobalStuff::setZoom(platform::CaptureDevice& device, platform::Log& log) {
    if (!device.lockForConfiguration()) {
        log.write("Couldn't change zoom");
        return;
    }
    device.setVideoZoomFactor(1.0);
    device.unlockForConfiguration();
}

}  // namespace quillow::engine
