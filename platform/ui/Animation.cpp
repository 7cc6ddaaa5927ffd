#include "platform/ui/Animation.h"

#include <utility>

namespace quillow::platform {
namespace {

// Per thread: a block runs on the thread that started it, and outlets changed
// on another thread must not pick up its timing.
thread_local std::optional<AnimationTiming> tCurrentTiming;

// Installs a block's timing for the duration of its animations and restores
// the enclosing block's afterwards, even when the animations throw.
class TimingScope {
public:
    explicit TimingScope(const AnimationTiming& timing) : outer_(std::exchange(tCurrentTiming, timing)) {}
    ~TimingScope() { tCurrentTiming = outer_; }
    TimingScope(const TimingScope&) = delete;
    TimingScope& operator=(const TimingScope&) = delete;

private:
    std::optional<AnimationTiming> outer_;
};

}  // namespace

const std::optional<AnimationTiming>& Animator::currentTiming() { return tCurrentTiming; }

void Animator::animate(double duration, double delay, AnimationCurve curve, const std::function<void()>& animations,
                       std::function<void(bool finished)> completion) {
    if (animations) {
        TimingScope scope(AnimationTiming{duration, delay, curve, runLoop_.now()});
        animations();
    }
    ++*running_;
    // The completion waits for the animation's end even with nothing to
    // animate: callers rely on it running later, never inside this call.
    runLoop_.schedule(delay + duration, false, [running = running_, completion = std::move(completion)] {
        --*running;
        if (completion) completion(true);
    });
}

}  // namespace quillow::platform
