#include "platform/ui/Animation.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/ui/Outlets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quillow::platform {
namespace {

struct Animations : ::testing::Test {
    VirtualRunLoop loop;
    Animator animator{loop};
    View badge{"badge"};
    LayoutConstraint top{"top", 10};
};

TEST_F(Animations, ChangesTakeEffectAtOnceAndCarryTheBlocksTiming) {
    loop.advance(2);
    animator.animate(0.3, 0.1, AnimationCurve::EaseOut, [&] { badge.setAlpha(0); });
    EXPECT_EQ(badge.alpha(), 0);
    EXPECT_EQ(badge.lastChangeTiming(), (AnimationTiming{0.3, 0.1, AnimationCurve::EaseOut, 2}));

    badge.setAlpha(1);  // outside any block: a jump
    EXPECT_EQ(badge.lastChangeTiming(), std::nullopt);

    animator.animate(0.3, 0, AnimationCurve::Linear, [&] { badge.setAlpha(1); });
    EXPECT_EQ(badge.lastChangeTiming(), std::nullopt);  // no change, so nothing to animate
}

TEST_F(Animations, AConstraintChangeIsAnimatedByTheLayoutPassInsideTheBlock) {
    top.setConstant(40);
    const auto passes = badge.layoutPasses();
    animator.animate(0.5, 0, AnimationCurve::EaseInOut, [&] { badge.layoutIfNeeded(); });
    EXPECT_EQ(badge.layoutPasses(), passes + 1);
    EXPECT_EQ(top.lastChangeTiming(), std::nullopt);
    ASSERT_TRUE(badge.lastLayoutTiming());
    EXPECT_EQ(badge.lastLayoutTiming()->duration, 0.5);

    badge.layoutIfNeeded();
    EXPECT_EQ(badge.lastLayoutTiming(), std::nullopt);
}

TEST_F(Animations, AnInnerBlocksTimingAppliesOnlyWithinIt) {
    animator.animate(1, 0, AnimationCurve::EaseIn, [&] {
        animator.animate(0.2, 0, AnimationCurve::Linear, [&] { top.setConstant(0); });
        badge.setHidden(true);
    });
    EXPECT_EQ(top.lastChangeTiming()->duration, 0.2);
    EXPECT_EQ(badge.lastChangeTiming()->duration, 1);
    EXPECT_EQ(Animator::currentTiming(), std::nullopt);

    // A block that throws still gives the outer timing back.
    animator.animate(1, 0, AnimationCurve::EaseIn, [&] {
        EXPECT_THROW(animator.animate(0.2, 0, AnimationCurve::Linear, [] { throw std::runtime_error("boom"); }),
                     std::runtime_error);
        EXPECT_EQ(Animator::currentTiming()->duration, 1);
    });
    EXPECT_EQ(Animator::currentTiming(), std::nullopt);
}

TEST_F(Animations, TheTimingBelongsToTheThreadRunningTheBlock) {
    std::optional<AnimationTiming> seenElsewhere = AnimationTiming{};
    animator.animate(1, 0, AnimationCurve::Linear, [&] {
        std::thread other([&] { seenElsewhere = Animator::currentTiming(); });
        other.join();
    });
    EXPECT_EQ(seenElsewhere, std::nullopt);
}

TEST_F(Animations, CompletionsRunOnTheRunLoopWhenEachAnimationEnds) {
    std::vector<int> finished;
    animator.animate(
        0.25, 0.25, AnimationCurve::EaseInOut, [] {},
        [&](bool done) {
            EXPECT_TRUE(done);
            finished.push_back(1);
        });
    animator.animate(
        0.375, 0, AnimationCurve::EaseInOut, [] {}, [&](bool) { finished.push_back(2); });
    animator.animate(0, 0, AnimationCurve::Linear, {});  // no animations, no completion: still counted
    EXPECT_EQ(animator.runningAnimations(), 3);
    EXPECT_TRUE(finished.empty());  // never inside the call, even for zero length

    loop.runUntilIdle();
    EXPECT_EQ(animator.runningAnimations(), 2);
    loop.advance(0.25);
    EXPECT_TRUE(finished.empty());  // delay + duration, not duration alone
    loop.advance(0.125);
    EXPECT_EQ(finished, (std::vector<int>{2}));
    loop.advance(0.125);
    EXPECT_EQ(finished, (std::vector<int>{2, 1}));
    EXPECT_EQ(animator.runningAnimations(), 0);
}

TEST_F(Animations, ACompletionMayOutliveItsAnimator) {
    bool done = false;
    auto shortLived = std::make_unique<Animator>(loop);
    shortLived->animate(
        0.3, 0, AnimationCurve::Linear, [] {}, [&](bool) { done = true; });
    shortLived.reset();
    loop.advance(0.3);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace quillow::platform
