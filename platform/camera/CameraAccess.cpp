/*
 * Simulates the camera permission and a fixed list of devices. The status is a single atomic that
 * requests and the settings setter both change, and answers travel back through the completion
 * queue.
 */
#include "platform/camera/CameraAccess.h"

#include <utility>

namespace quillow::platform {

namespace {

CaptureDeviceInfo backWideAngleCamera() {
    return {"simulated.camera.back.wide", "Simulated Camera", DevicePosition::Back, true};
}

CaptureDeviceInfo frontCamera() {
    return {"simulated.camera.front", "Simulated Front Camera", DevicePosition::Front, true};
}

std::vector<CaptureDeviceInfo> makeDevices(SimulatedCameraAccess::DeviceSet set) {
    switch (set) {
        case SimulatedCameraAccess::DeviceSet::BackCamera: return {backWideAngleCamera(), frontCamera()};
        case SimulatedCameraAccess::DeviceSet::FrontOnly: return {frontCamera()};
        case SimulatedCameraAccess::DeviceSet::None: break;
    }
    // Reached for None, and for a value outside the enum.
    return {};
}

}  // namespace

SimulatedCameraAccess::SimulatedCameraAccess(SerialQueue& completionQueue, AuthorizationStatus status,
                                             UserAnswer answer, DeviceSet devices)
    : completionQueue_(completionQueue), status_(status), answer_(answer), devices_(makeDevices(devices)) {}

AuthorizationStatus SimulatedCameraAccess::authorizationStatus() const { return status_.load(); }

void SimulatedCameraAccess::requestAccess(std::function<void(bool granted)> completion) {
    const AuthorizationStatus answered =
        answer_ == UserAnswer::Grant ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    // Deciding with one exchange means requests racing from several threads
    // show the question once, and all of them see the same answer.
    AuthorizationStatus current = AuthorizationStatus::NotDetermined;
    // On failure the exchange writes the stored status into `current`, so a Restricted status
    // gives granted = false and no question is counted. On success `current` is left at
    // NotDetermined, hence the assignment. The weak form could fail spuriously and report a
    // refusal nobody gave.
    if (status_.compare_exchange_strong(current, answered)) {
        ++questionsAsked_;
        current = answered;
    }
    const bool granted = current == AuthorizationStatus::Authorized;
    // The decision above is kept even without a callback; invoking an empty std::function would
    // throw.
    if (!completion) {
        return;
    }
    // `granted` is captured by value, so a later status change doesn't alter an answer already
    // queued.
    completionQueue_.async([completion = std::move(completion), granted] { completion(granted); });
}

std::vector<CaptureDeviceInfo> SimulatedCameraAccess::videoDevices() const {
    std::vector<CaptureDeviceInfo> video;
    for (const auto& device : devices_) {
        // Both built-in devices have video; the test matters once makeDevices offers one that
        // lacks it.
        if (device.hasVideo) {
            video.push_back(device);
        }
    }
    return video;
}

// Leaves the question count as it is.
void SimulatedCameraAccess::setAuthorizationStatus(AuthorizationStatus status) { status_.store(status); }

int SimulatedCameraAccess::questionsAsked() const { return questionsAsked_.load(); }

}  // namespace quillow::platform
