#include "spots/SpotsDatabase.h"

#include "platform/foundation/UserFolders.h"
#include "platform/preferences/PreferencesDiskIO.h"
#include "spots/SpotsSchema.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillow::spots {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLogPrefix = "Spots: ";

// SQLite's companions of a database file, moved together with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string firstRowOf(SqliteConnection& connection, const char* sql, std::string_view doing) {
    auto query = connection.prepare(sql);
    return query.step(doing) ? query.text(0) : std::string();
}

// A connection ready for use, or why the file cannot be used.
struct Attempt {
    std::unique_ptr<SqliteConnection> connection;
    std::string unusable;
};

bool isDamage(int sqliteCode) {
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt attempt(const fs::path& file, const SpotsDatabaseOptions& options, platform::Log& log) {
    auto connection = std::make_unique<SqliteConnection>(file, options.busyTimeout);
    std::string unusable;
    try {
        // Nothing is written before the file is known to be ours and readable:
        // a newer version's file stays as it is, a bad one is kept as it was.
        // The first read of the header finds a file that is no database.
        // A number outside the versions Quillow wrote is never used as one.
        const std::int64_t version = schemaVersionOf(*connection);
        refuseUnknownVersion(*connection, version);
        const std::string check = firstRowOf(*connection, "PRAGMA quick_check", "check the spots journal");
        std::string missing;
        if (check != "ok") {
            unusable = "the integrity check found: " + check;
        } else if (version == 0 && hasTables(*connection)) {
            unusable = "it holds another program's tables";
        } else if (version > 0 && !(missing = missingJournalColumns(*connection, version)).empty()) {
            unusable = "it holds another program's tables, without " + missing;
        } else {
            const std::string mode = firstRowOf(*connection, "PRAGMA journal_mode = WAL", "open the spots journal");
            if (mode != "wal") {
                // Some file systems cannot share the log's memory map; saves stay
                // durable in the rollback journal, readers just wait for writers.
                log.write(std::string(kLogPrefix) + file.string() + " keeps a " + mode +
                          " journal: write-ahead logging is not available there");
            }
            // A larger page cache than SQLite's 2 MiB keeps a big spot's
            // indexes in memory between openings; it only grows as used.
            connection->execute("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; PRAGMA cache_size = -16384;",
                                "open the spots journal");
            if (migrate(*connection) == SchemaState::Ready) {
                return {std::move(connection), {}};
            }
            unusable = "it holds another program's tables";
        }
    } catch (const detail::Failure& failure) {
        if (!isDamage(failure.sqliteCode)) {
            throw;
        }
        unusable = ::sqlite3_errstr(failure.sqliteCode);
    }
    connection->leaveFilesAsTheyAreOnClose();
    return {nullptr, unusable};
}

// Renames the unusable file and its companions out of the way, keeping them
// for whoever wants to look. Throws when the file itself cannot be moved:
// starting over it would lose it.
fs::path setAside(const fs::path& path, const std::string& reason, platform::Log& log) {
    // Through a symbolic link, the file it leads to is moved, beside itself.
    const fs::path file = platform::followSymlinks(path);
    const auto [aside, error] = platform::moveAside(file, ".broken");
    const std::string what = std::string(kLogPrefix) + path.string() + " is not a usable journal (" + reason + ")";
    if (error != 0) {
        const std::string why = std::system_category().message(error);
        log.write(what + " and could not be moved aside (" + why + ")");
        detail::refuse(ErrorCode::Storage, "The spots journal " + path.string() + " is damaged (" + reason +
                                               ") and could not be moved aside (" + why + "). It was left as it is.");
    }
    std::string companions;
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(companion, missing))) {
            continue;
        }
        // A log left beside a new file would be replayed into it: it goes too.
        const fs::path companionAside = aside.string() + suffix;
        if (std::rename(companion.c_str(), companionAside.c_str()) != 0) {
            std::error_code ignored;
            fs::remove(companion, ignored);
            companions += std::string("; its ") + suffix + " file could not be kept";
        }
    }
    log.write(what + "; kept as " + aside.string() + companions + ", starting an empty journal");
    return aside;
}

// Serialises setting a file aside between copies of Quillow: an advisory
// lock on the journal's folder, released when the holder closes it or dies.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file) {
        if (file == ":memory:") {
            return;
        }
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        do {
            fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        // A folder that cannot be read cannot be locked either; SQLite's own
        // locks still keep the file whole, only the turns are not taken.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

Result<SpotsDatabase> SpotsDatabase::open(fs::path file, platform::Log& log, SpotsDatabaseOptions options) {
    if (file.empty()) {
        return Error{ErrorCode::Storage,
                     "There is no place to keep the spots journal: neither XDG_DATA_HOME nor a home folder is set."};
    }
    if (const fs::path folder = file.parent_path(); !folder.empty()) {
        if (const std::string problem = platform::makeDirectories(folder); !problem.empty()) {
            return Error{ErrorCode::Storage, "Could not make the folder for the spots journal: " + problem + "."};
        }
    }
    try {
        // One copy at a time checks, sets up, and when need be sets aside:
        // a copy that found the file unusable must not move a journal that
        // another has started in its place since, and two copies must not
        // turn a new file's logging on at once.
        FolderLock lock(file);
        Attempt first = attempt(file, options, log);
        if (first.connection) {
            return SpotsDatabase(std::move(first.connection), {});
        }
        fs::path aside = setAside(file, first.unusable, log);
        Attempt fresh = attempt(file, options, log);
        if (fresh.connection) {
            return SpotsDatabase(std::move(fresh.connection), std::move(aside));
        }
        return Error{ErrorCode::Storage,
                     "The spots journal " + file.string() + " cannot be started afresh: " + fresh.unusable + "."};
    } catch (const detail::Failure& failure) {
        return failure.error;
    }
}

SpotsDatabase::SpotsDatabase(std::unique_ptr<SqliteConnection> connection, fs::path setAsideAs)
    : connection_(std::move(connection)), setAsideAs_(std::move(setAsideAs)) {}
SpotsDatabase::SpotsDatabase(SpotsDatabase&&) noexcept = default;
SpotsDatabase& SpotsDatabase::operator=(SpotsDatabase&&) noexcept = default;
SpotsDatabase::~SpotsDatabase() = default;

const fs::path& SpotsDatabase::path() const { return connection_->path(); }

fs::path defaultSpotsPath() { return platform::appFilePath(platform::UserFolder::Data, "spots.sqlite3"); }

}  // namespace quillow::spots
