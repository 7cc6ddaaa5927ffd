#pragma once

// Timestamps a measuring script reads on standard error (bench/desktop-vs-floor):
// the first frame drawn and every frame after it, and named moments, in
// milliseconds since the epoch, so the script can set them against the
// moment it started the program. Header only: the floor programs the app is
// measured against print the same lines.

#include <QDateTime>
#include <QObject>
#include <QQuickWindow>

#include <cstdio>

namespace quillow::desktop {

inline void reportTimestamp(const char* event) {
    std::fprintf(stderr, "%s %lld\n", event, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
}

// "first-frame T" for the first frame the window shows, "frame T" for each after.
inline void reportFrames(QQuickWindow& window) {
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [first = true]() mutable {
            reportTimestamp(first ? "first-frame" : "frame");
            first = false;
        },
        Qt::DirectConnection);
}

}  // namespace quillow::desktop
