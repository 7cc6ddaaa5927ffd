#pragma once

#include "spots/Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace quillow::spots {

namespace detail {

// Thrown inside the library only: every public entry point turns it into a
// Result, so callers never see an exception for a runtime failure.
struct Failure {
    Error error;
    int sqliteCode = 0;  // The extended SQLite result code, 0 when SQLite was not the cause.
};

[[noreturn]] inline void refuse(ErrorCode code, std::string message) {
    throw Failure{Error{code, std::move(message)}, 0};
}

}  // namespace detail

class SqliteStatement;

// One SQLite connection to one file, with its prepared statements cached by
// their text. Every failure throws detail::Failure with a message that names
// the file and what was being done. Single-threaded: a connection belongs to
// the thread that uses it (SQLite's own mutexes are off).
class SqliteConnection {
public:
    // Opens `file`, creating it when missing, with SQLite waiting up to
    // `busyTimeout` for another connection's lock before it gives up.
    SqliteConnection(std::filesystem::path file, std::chrono::milliseconds busyTimeout);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements without parameters: the library's own constant SQL,
    // never text that holds user input.
    void execute(std::string_view sql, std::string_view doing);

    // A statement for `sql`, prepared once and reused; its bindings and
    // cursor are cleared when the returned handle goes.
    SqliteStatement prepare(std::string_view sql);

    // Closing leaves the file and its write-ahead log exactly as they are: no
    // checkpoint copies the log into the file, and the log is not deleted.
    // For a file about to be set aside whole.
    void leaveFilesAsTheyAreOnClose();

    std::int64_t lastInsertId() const;
    int changes() const;

    // Throws the Failure for SQLite's result `code`, saying it happened
    // while trying to `doing` ("save the reading").
    [[noreturn]] void fail(int code, std::string_view doing) const;

    const std::filesystem::path& path() const { return path_; }
    std::chrono::milliseconds busyTimeout() const { return busyTimeout_; }
    sqlite3* handle() const { return db_; }

private:
    friend class SqliteStatement;
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool leased = false;
    };

    std::filesystem::path path_;
    std::chrono::milliseconds busyTimeout_;
    sqlite3* db_ = nullptr;
    // Looked up by the SQL's text without copying it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Cached, TextHash, std::equal_to<>> cache_;
};

// A prepared statement on loan from its connection. Columns and parameters
// count from 0 and 1 respectively, as in SQLite.
class SqliteStatement {
public:
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bindInteger(int index, std::int64_t value);
    SqliteStatement& bindReal(int index, double value);
    SqliteStatement& bindText(int index, std::string_view value);
    SqliteStatement& bindNull(int index);
    SqliteStatement& bindOptionalText(int index, const std::optional<std::string>& value);
    SqliteStatement& bindOptionalReal(int index, const std::optional<double>& value);
    // Bytes kept exactly as they are, whatever their encoding.
    SqliteStatement& bindOptionalBlob(int index, const std::optional<std::string>& value);

    // Advances to the next row: true while there is one. `doing` names the
    // operation for the error message.
    bool step(std::string_view doing);
    // Runs a statement that returns no rows.
    void run(std::string_view doing);

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::string blob(int column) const;
    bool isNull(int column) const;

private:
    friend class SqliteConnection;
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, bool* leased);
    void check(int code, std::string_view doing) const;

    SqliteConnection* connection_;
    sqlite3_stmt* statement_;
    bool* leased_;  // Null for a statement of its own, finalized when done.
};

// A transaction, rolled back unless committed. Writes take the write lock up
// front (BEGIN IMMEDIATE), which makes SQLite's busy timeout apply to the
// whole transaction: a deferred one that reads first can be refused at once,
// with no wait, when another copy wrote in between. Reads (BEGIN) see one
// snapshot throughout and never wait for a writer.
class SqliteTransaction {
public:
    enum class Kind { Read, Write };
    SqliteTransaction(SqliteConnection& connection, std::string_view doing, Kind kind = Kind::Write);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& connection_;
    std::string doing_;
    bool open_ = true;
};

}  // namespace quillow::spots
