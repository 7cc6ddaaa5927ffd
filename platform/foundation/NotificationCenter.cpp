#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace quillow::platform {

std::optional<std::int64_t> Notification::number(std::string_view key) const {
    const auto found = userInfo.find(key);
    if (found == userInfo.end()) {
        return std::nullopt;
    }
    return found->second;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string_view name, Observer observer, MainQueue* queue) {
    std::lock_guard lock(mutex_);
    const Token token = next_++;
    entries_.push_back(
        {token, std::string(name), std::move(observer), queue, std::make_shared<std::atomic<bool>>(true)});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [token](const Entry& entry) { return entry.token == token; });
    if (found != entries_.end()) {
        found->active->store(false);
        entries_.erase(found);
    }
}

void NotificationCenter::post(const Notification& notification) {
    // Observers run outside the lock and from a snapshot, so they may post,
    // add and remove observers themselves.
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_) {
            if (entry.name == notification.name) {
                snapshot.push_back(entry);
            }
        }
    }
    for (const Entry& entry : snapshot) {
        if (!entry.active->load() || !entry.observer) {
            continue;
        }
        if (entry.queue) {
            entry.queue->async([observer = entry.observer, active = entry.active, copy = notification] {
                if (active->load()) {
                    observer(copy);
                }
            });
        } else {
            entry.observer(notification);
        }
    }
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [name](const Entry& entry) { return entry.name == name; }));
}

}  // namespace quillow::platform
