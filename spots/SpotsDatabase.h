#pragma once

#include "platform/foundation/Log.h"
#include "spots/Result.h"
#include "spots/SqliteConnection.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace quillow::spots {

struct SpotsDatabaseOptions {
    // How long an operation waits for another running copy's write before it
    // reports ErrorCode::Busy. Tests shorten it.
    std::chrono::milliseconds busyTimeout{2000};
};

// The SQLite file behind the spots journal.
//
// Opening it:
// - makes its folder (mode 0700) when missing;
// - turns on write-ahead logging, foreign keys and synchronous=FULL: each
//   committed save is in the log on disk (fsync) before it is acknowledged,
//   so an acknowledged reading survives the process being killed and also a
//   power cut or system crash. NORMAL would skip that fsync and survive only
//   a killed process; readings come one tap at a time, so the fsync (well
//   under a millisecond on an SSD) is never felt;
// - runs `PRAGMA quick_check` and checks the tables have the journal's
//   columns for the file's version, before anything is written; a file that
//   is not a database, fails the check, or holds another program's tables is
//   renamed to `<name>.broken-<UTC time>` with its -wal and -shm files,
//   reported with one log line and setAsideAs(), and an empty journal
//   starts in its place. Copies opening at once take turns (a lock on the
//   folder), so an unusable file is set aside once, and a journal another
//   copy has just started in its place is used, never moved;
// - brings the tables to the current format (see SpotsSchema.h); a file
//   from a newer Quillow (TooNew) or with a format number no Quillow wrote
//   (UnknownFormat) is left untouched and reported.
// A file another copy keeps locked longer than the busy timeout reports Busy;
// nothing is renamed or changed for a lock.
class SpotsDatabase {
public:
    static Result<SpotsDatabase> open(std::filesystem::path file, platform::Log& log,
                                      SpotsDatabaseOptions options = {});

    SpotsDatabase(SpotsDatabase&&) noexcept;
    SpotsDatabase& operator=(SpotsDatabase&&) noexcept;
    ~SpotsDatabase();

    const std::filesystem::path& path() const;
    SqliteConnection& connection() { return *connection_; }
    // Where this opening kept an unusable file it set aside; empty when the
    // file was used as it was.
    const std::filesystem::path& setAsideAs() const { return setAsideAs_; }

private:
    SpotsDatabase(std::unique_ptr<SqliteConnection> connection, std::filesystem::path setAsideAs);

    std::unique_ptr<SqliteConnection> connection_;
    std::filesystem::path setAsideAs_;
};

// $XDG_DATA_HOME/quillow/spots.sqlite3 when XDG_DATA_HOME is set and absolute,
// otherwise ~/.local/share/quillow/spots.sqlite3 (the home folder from HOME,
// else the account's entry). Empty when there is no home at all. The folder
// is made by SpotsDatabase::open.
std::filesystem::path defaultSpotsPath();

}  // namespace quillow::spots
