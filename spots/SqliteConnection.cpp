#include "spots/SqliteConnection.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace quillow::spots {

namespace {

// Statements are prepared once per connection and kept: SQLite may then
// optimise them for reuse.
constexpr unsigned kPersistent = SQLITE_PREPARE_PERSISTENT;

int clampedMilliseconds(std::chrono::milliseconds timeout) {
    if (timeout.count() < 0) {
        return 0;
    }
    if (timeout.count() > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(timeout.count());
}

int textLength(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        detail::refuse(ErrorCode::InvalidArgument, "A text of more than 2 GiB cannot be stored.");
    }
    return static_cast<int>(text.size());
}

}  // namespace

SqliteConnection::SqliteConnection(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : path_(std::move(file)), busyTimeout_(busyTimeout) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int code = ::sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // The handle exists even when opening failed; it carries the message.
        try {
            fail(code, "open the spots journal");
        } catch (...) {
            ::sqlite3_close(db_);
            db_ = nullptr;
            throw;
        }
    }
    ::sqlite3_busy_timeout(db_, clampedMilliseconds(busyTimeout_));
    // The schema only ever changes through our own migrations.
    ::sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    ::sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, cached] : cache_) {
        ::sqlite3_finalize(cached.statement);
    }
    ::sqlite3_close(db_);
}

void SqliteConnection::execute(std::string_view sql, std::string_view doing) {
    const std::string text(sql);
    const int code = ::sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(code, doing);
    }
}

SqliteStatement SqliteConnection::prepare(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.leased) {
        it->second.leased = true;
        return SqliteStatement(*this, it->second.statement, &it->second.leased);
    }
    sqlite3_stmt* statement = nullptr;
    const int code = ::sqlite3_prepare_v3(db_, sql.data(), textLength(sql), kPersistent, &statement, nullptr);
    if (code != SQLITE_OK) {
        fail(code, "prepare a query");
    }
    if (it != cache_.end()) {
        // The cached one is in use further up the stack: this one is ours alone.
        return SqliteStatement(*this, statement, nullptr);
    }
    auto& cached = cache_.try_emplace(std::string(sql)).first->second;
    cached.statement = statement;
    cached.leased = true;
    return SqliteStatement(*this, statement, &cached.leased);
}

void SqliteConnection::leaveFilesAsTheyAreOnClose() {
    ::sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

std::int64_t SqliteConnection::lastInsertId() const { return ::sqlite3_last_insert_rowid(db_); }

int SqliteConnection::changes() const { return ::sqlite3_changes(db_); }

void SqliteConnection::fail(int code, std::string_view doing) const {
    const int primary = code & 0xff;
    const std::string what = "Could not " + std::string(doing) + ": ";
    const std::string file = path_.string();
    const char* detailText = db_ != nullptr ? ::sqlite3_errmsg(db_) : ::sqlite3_errstr(code);
    Error error;
    switch (primary) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            error.code = ErrorCode::Busy;
            error.message = what + "the spots journal " + file +
                            " is in use by another copy of Quillow, which kept it locked for more than " +
                            std::to_string(busyTimeout_.count()) +
                            " ms. Nothing was changed; close the other copy or try again.";
            break;
        case SQLITE_FULL:
            error.message = what + "the disk holding the spots journal " + file + " is full. Nothing was changed.";
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            error.message =
                what + "the spots journal " + file + " cannot be written (" + detailText + "). Nothing was changed.";
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            error.message = what + "the spots journal " + file + " is damaged (" + detailText +
                            "). It will be set aside when Quillow next starts.";
            break;
        case SQLITE_CANTOPEN:
            error.message = what + "the spots journal " + file + " cannot be opened (" + detailText + ").";
            break;
        default: error.message = what + "the spots journal " + file + " reported: " + detailText + "."; break;
    }
    throw detail::Failure{std::move(error), code};
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, bool* leased)
    : connection_(&connection), statement_(statement), leased_(leased) {}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : connection_(other.connection_),
      statement_(std::exchange(other.statement_, nullptr)),
      leased_(std::exchange(other.leased_, nullptr)) {}

SqliteStatement::~SqliteStatement() {
    if (statement_ == nullptr) {
        return;
    }
    if (leased_ != nullptr) {
        ::sqlite3_reset(statement_);
        ::sqlite3_clear_bindings(statement_);
        *leased_ = false;
    } else {
        ::sqlite3_finalize(statement_);
    }
}

void SqliteStatement::check(int code, std::string_view doing) const {
    if (code != SQLITE_OK) {
        connection_->fail(code, doing);
    }
}

SqliteStatement& SqliteStatement::bindInteger(int index, std::int64_t value) {
    check(::sqlite3_bind_int64(statement_, index, value), "bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::bindReal(int index, double value) {
    check(::sqlite3_bind_double(statement_, index, value), "bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::bindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT: SQLite copies the text, so the caller's buffer may go.
    check(::sqlite3_bind_text(statement_, index, value.data(), textLength(value), SQLITE_TRANSIENT), "bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    check(::sqlite3_bind_null(statement_, index), "bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::bindOptionalText(int index, const std::optional<std::string>& value) {
    return value ? bindText(index, *value) : bindNull(index);
}

SqliteStatement& SqliteStatement::bindOptionalReal(int index, const std::optional<double>& value) {
    return value ? bindReal(index, *value) : bindNull(index);
}

SqliteStatement& SqliteStatement::bindOptionalBlob(int index, const std::optional<std::string>& value) {
    if (!value) {
        return bindNull(index);
    }
    check(::sqlite3_bind_blob(statement_, index, value->data(), textLength(*value), SQLITE_TRANSIENT), "bind a value");
    return *this;
}

bool SqliteStatement::step(std::string_view doing) {
    const int code = ::sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // Resetting makes the connection's message the statement's own error.
    ::sqlite3_reset(statement_);
    connection_->fail(code, doing);
}

void SqliteStatement::run(std::string_view doing) {
    while (step(doing)) {}
}

std::int64_t SqliteStatement::integer(int column) const { return ::sqlite3_column_int64(statement_, column); }

double SqliteStatement::real(int column) const { return ::sqlite3_column_double(statement_, column); }

std::string SqliteStatement::text(int column) const {
    const auto* bytes = ::sqlite3_column_text(statement_, column);
    const int size = ::sqlite3_column_bytes(statement_, column);
    if (bytes == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::string SqliteStatement::blob(int column) const {
    const auto* bytes = ::sqlite3_column_blob(statement_, column);
    const int size = ::sqlite3_column_bytes(statement_, column);
    if (bytes == nullptr) {
        return {};
    }
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool SqliteStatement::isNull(int column) const { return ::sqlite3_column_type(statement_, column) == SQLITE_NULL; }

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, std::string_view doing, Kind kind)
    : connection_(connection), doing_(doing) {
    connection_.prepare(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN").run(doing_);
}

SqliteTransaction::~SqliteTransaction() {
    if (open_) {
        // Nothing to report from here: the failure that got us here already is.
        ::sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::commit() {
    connection_.prepare("COMMIT").run(doing_);
    open_ = false;
}

}  // namespace quillow::spots
