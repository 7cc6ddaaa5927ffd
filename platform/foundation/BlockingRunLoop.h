#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimerEntry.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace quillow::platform {

// A run loop on the real (steady) clock: `run` blocks the calling thread and
// serves posted tasks and timers until `stop`. Used by the console demo and
// the threading tests; the desktop host has a Qt-backed loop instead.
// Timers follow the same rules as VirtualRunLoop's: a repeating timer's next
// deadline is the previous one plus the interval (a late loop catches up), and
// one whose step cannot move its deadline fires once and is invalidated.
class BlockingRunLoop final : public RunLoop {
public:
    BlockingRunLoop();
    ~BlockingRunLoop() override;

    void post(Task task) override;
    std::shared_ptr<Timer> schedule(Seconds interval, bool repeats, Task task) override;
    Seconds now() const override;
    bool isRunning() const override;

    // Serves tasks and timers until `stop` is called (from any thread, or from a task).
    void run();
    // Ends `run` and drops whatever is still queued. Safe from any thread.
    void stop();

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::vector<TimerEntry> timers_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t nextTimerSequence_ = 0;
    bool running_ = true;
};

}  // namespace quillow::platform
