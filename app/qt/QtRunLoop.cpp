#include "app/qt/QtRunLoop.h"

#include "platform/foundation/Log.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quillow::desktop {

QtRunLoop::QtRunLoop(QObject* parent) : QObject(parent) {
    platform::markCurrentThreadAsMain();
    clock_.start();
}

QtRunLoop::~QtRunLoop() { stop(); }

void QtRunLoop::post(platform::Task task) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            tasks_.push_back(std::move(task));
            wake = !drainQueued_;
            drainQueued_ = true;
        }
    }
    // A refused task is destroyed here, outside the lock.
    if (wake)
        QMetaObject::invokeMethod(
            this, [this] { drain(); }, Qt::QueuedConnection);
}

void QtRunLoop::drain() {
    std::deque<platform::Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
        drainQueued_ = false;
    }
    for (auto& task : batch) {
        if (!isRunning()) break;
        if (task) task();
        ++turns_;
        task = nullptr;
    }
    emit ranTasks();
}

std::shared_ptr<platform::Timer> QtRunLoop::schedule(platform::Seconds interval, bool repeats, platform::Task task) {
    auto timer = std::make_shared<platform::Timer>(interval, repeats);
    if (!isRunning()) {
        timer->invalidate();
        return timer;
    }
    auto* qtimer = new QTimer(this);
    qtimer->setTimerType(Qt::PreciseTimer);
    qtimer->setSingleShot(!repeats);
    const double ms = std::max(0.0, interval * 1000.0);
    qtimer->setInterval(static_cast<int>(std::lround(std::min(ms, 2.0e9))));
    connect(qtimer, &QTimer::timeout, this,
            [this, qtimer, timer, task = std::move(task)] { fire(qtimer, timer, task); });
    qtimer->start();
    return timer;
}

void QtRunLoop::fire(QTimer* qtimer, const std::shared_ptr<platform::Timer>& timer, const platform::Task& task) {
    if (!timer->isValid() || !isRunning()) {
        qtimer->stop();
        qtimer->deleteLater();
        return;
    }
    if (!timer->repeats()) {
        timer->invalidate();
        qtimer->deleteLater();
    }
    if (task) task();
    ++turns_;
    emit ranTasks();
}

platform::Seconds QtRunLoop::now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

bool QtRunLoop::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void QtRunLoop::stop() {
    std::deque<platform::Task> dropped;
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        dropped.swap(tasks_);
    }
    dropped.clear();  // releases anyone waiting on these tasks
    for (auto* qtimer : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) qtimer->stop();
}

}  // namespace quillow::desktop
