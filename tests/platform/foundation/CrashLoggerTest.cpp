#include "platform/foundation/CrashLogger.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>

namespace quillow::platform {

// Outside the anonymous namespace so the exported symbols name these frames.
namespace crash_fixture {

[[gnu::noinline]] void throwBoom() { throw std::runtime_error("boom"); }

[[gnu::noinline]] void crashesInsideNoexcept() noexcept { throwBoom(); }

void throwInThread() {
    std::thread worker([] { throwBoom(); });
    worker.join();
}

void throwNonStandard() {
    std::thread worker([] { throw 42; });
    worker.join();
}

void terminateWithoutException() { std::terminate(); }

}  // namespace crash_fixture

namespace {

using namespace crash_fixture;

// Echoes a log to stderr with a tag on every line, so a death test can tell
// what reached the log from what the handler wrote to stderr itself.
class TaggedStderr final : public std::streambuf {
public:
    explicit TaggedStderr(std::string tag) : tag_(std::move(tag)) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (atLineStart_) {
            std::fputs(tag_.c_str(), stderr);
        }
        std::fputc(c, stderr);
        atLineStart_ = traits_type::to_char_type(c) == '\n';
        return c;
    }

private:
    std::string tag_;
    bool atLineStart_ = true;
};

// The handler keeps the log for the rest of the run, so it lives that long.
Log& logEchoedAs(const char* tag) {
    auto* buffer = new TaggedStderr(tag);
    auto* stream = new std::ostream(buffer);
    auto* log = new Log;
    log->setEcho(stream);
    return *log;
}

struct CrashCase {
    const char* name;
    void (*crash)();
    const char* expected;  // Extended regex over the dying process's stderr.
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashLoggerDeathTest : public testing::TestWithParam<CrashCase> {
protected:
    // Re-run the binary for each death: forking with threads about is unsafe,
    // and each child starts with no handler installed.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(CrashLoggerDeathTest, ReportsToStderrAndTheLogThenAborts) {
    const CrashCase& c = GetParam();
    EXPECT_DEATH(
        {
            installCrashLogger(logEchoedAs("[log] "));
            c.crash();
        },
        c.expected);
}

// The test binary exports its symbols, so its own frames show up by their
// demangled names: the trace must reach back past the handler to where the
// exception was thrown or escaped (which of the two depends on optimisation).
INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashLoggerDeathTest,
    testing::Values(CrashCase{"EscapesNoexcept", crashesInsideNoexcept,
                              "CRASH: boom\nStack Trace: "
                              ".*quillow::platform::crash_fixture::(throwBoom|crashesInsideNoexcept)\\(\\)"
                              ".*\\[log\\] CRASH: boom\n\\[log\\] Stack Trace: "},
                    CrashCase{"ThrownInThread", throwInThread,
                              "CRASH: boom\nStack Trace: "
                              ".*quillow::platform::crash_fixture::(throwBoom|crashesInsideNoexcept)\\(\\)"
                              ".*\\[log\\] CRASH: boom\n\\[log\\] Stack Trace: "},
                    CrashCase{"NonStandardException", throwNonStandard,
                              "CRASH: unknown exception\nStack Trace: .+\\[log\\] CRASH: unknown exception\n"},
                    CrashCase{"TerminateWithoutException", terminateWithoutException,
                              "CRASH: terminate called without an active exception\nStack Trace: .+"
                              "\\[log\\] CRASH: terminate called without an active exception\n"}),
    [](const testing::TestParamInfo<CrashCase>& param) { return std::string(param.param.name); });

TEST(CrashLoggerDeathTest, OnlyTheFirstInstallTakesEffect) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // If the second install replaced the first log, "[first]" would be missing.
    EXPECT_DEATH(
        {
            if (!installCrashLogger(logEchoedAs("[first] "))) {
                std::exit(2);
            }
            if (installCrashLogger(logEchoedAs("[second] "))) {
                std::exit(3);
            }
            crashesInsideNoexcept();
        },
        "\\[first\\] CRASH: boom");
}

}  // namespace
}  // namespace quillow::platform
