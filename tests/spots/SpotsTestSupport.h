#pragma once

#include "platform/foundation/Log.h"
#include "spots/SpotJournal.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillow::spots::testing {

// 2026-12-18T09:30:00Z: a fixed "now" for tests; time here is just a number.
inline constexpr std::int64_t kNow = 1797586200;

// Short, so a test that meets a lock ends quickly; never measured.
inline constexpr SpotsDatabaseOptions kQuickOptions{std::chrono::milliseconds(50)};

class SpotsFolder : public ::quillow::testing::TempFolder {
public:
    SpotsFolder() : TempFolder("quillow-spots") {}
    std::filesystem::path journalPath() const { return path() / "spots.sqlite3"; }
};

// Fails the test with the error's message when `result` failed.
template <typename T>
T take(Result<T> result) {
    if (!result) {
        throw std::runtime_error("unexpected error: " + result.error().message);
    }
    return std::move(result).value();
}

inline SpotJournal openJournal(const std::filesystem::path& file, platform::Log& log,
                               SpotsDatabaseOptions options = kQuickOptions) {
    return take(SpotJournal::open(file, log, options));
}

inline NewReading reading(std::int64_t takenAt, double lux, LightSourceKind light = LightSourceKind::Daylight) {
    NewReading r;
    r.takenAt = takenAt;
    r.lux = lux;
    r.shownLux = lux;
    r.unit = DisplayUnit::Lux;
    r.intensityClass = core::IntensityClass::Medium;
    r.mode = core::DetectionMode::Leaf;
    r.light = light;
    return r;
}

// A raw SQLite connection, for writing files as other versions or other
// programs would, and for holding locks as another copy would.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) {
        if (::sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file.string());
        }
    }
    ~RawDatabase() { ::sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(std::string_view sql) {
        char* message = nullptr;
        const std::string text(sql);
        if (::sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string error = message != nullptr ? message : "unknown";
            ::sqlite3_free(message);
            throw std::runtime_error(error + " in: " + text);
        }
    }

    // One column of every row, as text.
    std::vector<std::string> column(std::string_view sql, int index = 0) {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        const std::string text(sql);
        if (::sqlite3_prepare_v2(db_, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(::sqlite3_errmsg(db_)) + " in: " + text);
        }
        while (::sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = ::sqlite3_column_text(statement, index);
            values.emplace_back(value != nullptr ? reinterpret_cast<const char*>(value) : "NULL");
        }
        ::sqlite3_finalize(statement);
        return values;
    }

    std::string scalar(std::string_view sql) {
        const auto values = column(sql);
        return values.empty() ? std::string() : values.front();
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quillow::spots::testing
