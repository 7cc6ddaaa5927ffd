#pragma once

// Forked children for tests that need a second process: one killed mid-save,
// one with fewer rights or a smaller disk than the test itself.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillow::spots::testing {

struct Child {
    pid_t pid = -1;
    int output = -1;  // The read end of the pipe the child writes to.
};

// Forks a child that runs `work(outputFd)` and exits with its result (100
// when it throws). The child never outlives the test.
inline Child startChild(const std::function<int(int)>& work) {
    const pid_t parent = ::getpid();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::fflush(nullptr);  // Nothing buffered is written twice.
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("no fork");
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(99);
        }
        ::close(pipeEnds[0]);
        int status = 100;
        try {
            status = work(pipeEnds[1]);
        } catch (...) {}
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// The exit status, or 128 + the signal that ended it.
inline int waitFor(const Child& child) {
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads exactly `size` bytes; false at the end of the pipe.
inline bool readExactly(int fd, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(fd, bytes + filled, size - filled);
        if (got == 0 || (got < 0 && errno != EINTR)) {
            return false;
        }
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        }
    }
    return true;
}

inline std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

inline bool writeAll(int fd, const std::string& text) {
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace quillow::spots::testing
