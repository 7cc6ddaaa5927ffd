#include "platform/camera/CameraAccess.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quillow::platform {
namespace {

using Answer = SimulatedCameraAccess::UserAnswer;
using Devices = SimulatedCameraAccess::DeviceSet;

struct PermissionCase {
    const char* name;
    AuthorizationStatus start;
    Answer answer;
    bool granted;
    AuthorizationStatus after;
    int questions;
};

void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class PermissionRequest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionRequest, AsksOnlyWhenUndecidedAndReportsTheResultingState) {
    const PermissionCase& c = GetParam();
    InlineSerialQueue queue("PermissionQueue");
    SimulatedCameraAccess camera(queue, c.start, c.answer);

    std::vector<bool> answers;
    std::optional<AuthorizationStatus> statusSeenByCompletion;
    camera.requestAccess([&](bool granted) {
        answers.push_back(granted);
        statusSeenByCompletion = camera.authorizationStatus();
    });

    EXPECT_EQ(answers, std::vector<bool>{c.granted});
    // Completion code reads the status to decide what to show next; it must
    // already be the decided one.
    EXPECT_EQ(statusSeenByCompletion, c.after);
    EXPECT_EQ(camera.authorizationStatus(), c.after);
    EXPECT_EQ(camera.questionsAsked(), c.questions);

    // Once decided, asking again never shows the question again and repeats
    // the decision.
    camera.requestAccess([&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, (std::vector<bool>{c.granted, c.granted}));
    EXPECT_EQ(camera.questionsAsked(), c.questions);
}

INSTANTIATE_TEST_SUITE_P(CameraAccess, PermissionRequest,
                         ::testing::Values(PermissionCase{"UndecidedUserGrants", AuthorizationStatus::NotDetermined,
                                                          Answer::Grant, true, AuthorizationStatus::Authorized, 1},
                                           PermissionCase{"UndecidedUserDenies", AuthorizationStatus::NotDetermined,
                                                          Answer::Deny, false, AuthorizationStatus::Denied, 1},
                                           PermissionCase{"AlreadyAuthorized", AuthorizationStatus::Authorized,
                                                          Answer::Deny, true, AuthorizationStatus::Authorized, 0},
                                           PermissionCase{"AlreadyDenied", AuthorizationStatus::Denied, Answer::Grant,
                                                          false, AuthorizationStatus::Denied, 0},
                                           PermissionCase{"Restricted", AuthorizationStatus::Restricted, Answer::Grant,
                                                          false, AuthorizationStatus::Restricted, 0}),
                         [](const ::testing::TestParamInfo<PermissionCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(CameraAccess, ResettingToUndecidedAsksAgainAndOverridesTakeEffect) {
    InlineSerialQueue queue("PermissionQueue");
    SimulatedCameraAccess camera(queue, AuthorizationStatus::NotDetermined, Answer::Grant);
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };

    camera.requestAccess(record);
    camera.setAuthorizationStatus(AuthorizationStatus::Denied);  // Revoked in settings.
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Denied);
    camera.requestAccess(record);
    camera.setAuthorizationStatus(AuthorizationStatus::NotDetermined);  // Permissions reset.
    camera.requestAccess(record);

    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(camera.questionsAsked(), 2);
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Authorized);
}

TEST(CameraAccess, RequestWithoutCompletionStillRecordsTheAnswer) {
    InlineSerialQueue queue("PermissionQueue");
    SimulatedCameraAccess camera(queue, AuthorizationStatus::NotDetermined, Answer::Deny);
    camera.requestAccess(nullptr);
    EXPECT_EQ(camera.authorizationStatus(), AuthorizationStatus::Denied);
    EXPECT_EQ(camera.questionsAsked(), 1);
}

TEST(CameraAccess, CompletionRunsOnTheQueueNotTheCallingMainThread) {
    markCurrentThreadAsMain();
    ThreadedSerialQueue queue("PermissionQueue");
    SimulatedCameraAccess camera(queue, AuthorizationStatus::NotDetermined, Answer::Grant);

    // Both paths, asking and answering at once, must leave the caller's thread.
    std::vector<std::thread::id> ranOn;
    std::vector<bool> ranOnMain;
    auto record = [&](bool) {
        ranOn.push_back(std::this_thread::get_id());
        ranOnMain.push_back(isMainThread());
    };
    camera.requestAccess(record);
    camera.requestAccess(record);
    queue.waitUntilIdle();

    ASSERT_EQ(ranOn.size(), 2u);
    for (std::size_t i = 0; i < ranOn.size(); ++i) {
        EXPECT_NE(ranOn[i], std::this_thread::get_id());
        EXPECT_FALSE(ranOnMain[i]);
    }
}

TEST(CameraAccess, RacingRequestsShowTheQuestionOnceAndAllGetTheSameAnswer) {
    ThreadedSerialQueue queue("PermissionQueue");
    SimulatedCameraAccess camera(queue, AuthorizationStatus::NotDetermined, Answer::Grant);
    constexpr int kRequesters = 8;

    std::mutex mutex;
    std::vector<bool> answers;
    std::vector<std::thread> requesters;
    for (int i = 0; i < kRequesters; ++i) {
        requesters.emplace_back([&] {
            // Readers on other threads may poll the status meanwhile.
            (void)camera.authorizationStatus();
            camera.requestAccess([&](bool granted) {
                std::lock_guard lock(mutex);
                answers.push_back(granted);
            });
        });
    }
    for (auto& requester : requesters) {
        requester.join();
    }
    queue.waitUntilIdle();

    EXPECT_EQ(camera.questionsAsked(), 1);
    EXPECT_EQ(answers, std::vector<bool>(kRequesters, true));
}

struct DeviceCase {
    const char* name;
    Devices set;
    std::vector<DevicePosition> positions;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class VideoDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(VideoDevices, OfferTheSetsCamerasWithDistinctIds) {
    InlineSerialQueue queue("PermissionQueue");
    // Discovery does not depend on permission, so start denied.
    SimulatedCameraAccess camera(queue, AuthorizationStatus::Denied, Answer::Deny, GetParam().set);
    const auto devices = camera.videoDevices();

    std::vector<DevicePosition> positions;
    std::set<std::string> ids;
    for (const auto& device : devices) {
        positions.push_back(device.position);
        ids.insert(device.uniqueId);
        EXPECT_TRUE(device.hasVideo);
        EXPECT_FALSE(device.uniqueId.empty());
        EXPECT_FALSE(device.localizedName.empty());
    }
    EXPECT_EQ(positions, GetParam().positions);
    EXPECT_EQ(ids.size(), devices.size());
}

INSTANTIATE_TEST_SUITE_P(
    CameraAccess, VideoDevices,
    ::testing::Values(DeviceCase{"BackCamera", Devices::BackCamera, {DevicePosition::Back, DevicePosition::Front}},
                      DeviceCase{"FrontOnly", Devices::FrontOnly, {DevicePosition::Front}},
                      DeviceCase{"None", Devices::None, {}}),
    [](const ::testing::TestParamInfo<DeviceCase>& param) { return std::string(param.param.name); });

TEST(CameraAccess, TheBackCameraIsTheOneStartUpLooksFor) {
    InlineSerialQueue queue("PermissionQueue");
    SimulatedCameraAccess camera(queue);
    const auto devices = camera.videoDevices();
    const auto back = std::find_if(devices.begin(), devices.end(),
                                   [](const auto& device) { return device.position == DevicePosition::Back; });
    ASSERT_NE(back, devices.end());
    EXPECT_EQ(back->localizedName, "Simulated Camera");
}

}  // namespace
}  // namespace quillow::platform
