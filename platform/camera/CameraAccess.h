#pragma once

#include "platform/foundation/SerialQueue.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace quillow::platform {

// Whether the app may use the camera. The values match the phone's, so a
// stored or logged number means the same thing on every platform.
enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

enum class DevicePosition { Unspecified = 0, Back = 1, Front = 2 };

struct CaptureDeviceInfo {
    std::string uniqueId;
    std::string localizedName;
    DevicePosition position = DevicePosition::Unspecified;
    bool hasVideo = true;
};

// The camera permission and the devices on offer, as start-up needs them.
class CameraAccess {
public:
    virtual ~CameraAccess() = default;

    // The app's permission to capture video. Safe to call from any thread.
    virtual AuthorizationStatus authorizationStatus() const = 0;

    // Asks the user when they have not yet decided. `completion(granted)` runs
    // later on a thread that is not the main thread, as it does on the phone,
    // so callers hop back to the main queue themselves.
    virtual void requestAccess(std::function<void(bool granted)> completion) = 0;

    // The devices that can capture video.
    virtual std::vector<CaptureDeviceInfo> videoDevices() const = 0;
};

// A stand-in for the desktop, the driver and tests: a simulated user answers
// the permission question, and the devices are a fixed set.
class SimulatedCameraAccess final : public CameraAccess {
public:
    enum class UserAnswer { Grant, Deny };
    enum class DeviceSet {
        BackCamera,  // A back wide-angle camera plus a front one, like most phones.
        FrontOnly,
        None,
    };

    // Completions are delivered on `completionQueue`, which must outlive this
    // object and every completion still queued on it.
    SimulatedCameraAccess(SerialQueue& completionQueue, AuthorizationStatus status = AuthorizationStatus::NotDetermined,
                          UserAnswer answer = UserAnswer::Grant, DeviceSet devices = DeviceSet::BackCamera);

    AuthorizationStatus authorizationStatus() const override;
    void requestAccess(std::function<void(bool granted)> completion) override;
    std::vector<CaptureDeviceInfo> videoDevices() const override;

    // Stands in for the user changing the permission in the system settings;
    // NotDetermined makes the next request ask again.
    void setAuthorizationStatus(AuthorizationStatus status);
    // How many times the user has been shown the permission question.
    int questionsAsked() const;

private:
    SerialQueue& completionQueue_;
    std::atomic<AuthorizationStatus> status_;
    const UserAnswer answer_;
    const std::vector<CaptureDeviceInfo> devices_;
    std::atomic<int> questionsAsked_{0};
};

}  // namespace quillow::platform
