#include "platform/foundation/SerialQueue.h"

namespace quillow::platform {

ThreadedSerialQueue::ThreadedSerialQueue(std::string label) : label_(std::move(label)), thread_([this] { work(); }) {}

ThreadedSerialQueue::~ThreadedSerialQueue() {
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(tasks_);
    }
    changed_.notify_all();
    // Drop the queued tasks before joining: destroying one may release a thread
    // that the running task is itself waiting on.
    dropped.clear();
    thread_.join();
}

void ThreadedSerialQueue::async(Task task) {
    if (!task) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (stopping_) {
        return;  // `task` is destroyed on return, outside the lock.
    }
    tasks_.push_back(std::move(task));
    changed_.notify_all();
}

void ThreadedSerialQueue::waitUntilIdle() {
    // A task waiting for its own queue to drain would wait for itself.
    if (std::this_thread::get_id() == thread_.get_id()) {
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (tasks_.empty() && !busy_) || stopping_; });
}

void ThreadedSerialQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) {
            return;
        }
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        task();
        task = nullptr;  // Its captures die before the queue reports idle.
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void InlineSerialQueue::async(Task task) {
    if (!task) {
        return;
    }
    pending_.push_back(std::move(task));
    if (draining_) {
        return;  // Queued behind the running task; the outer call runs it.
    }
    draining_ = true;
    // Reset even if a task throws, so the queue is not stuck "draining" forever.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    while (!pending_.empty()) {
        Task next = std::move(pending_.front());
        pending_.pop_front();
        next();
    }
}

}  // namespace quillow::platform
