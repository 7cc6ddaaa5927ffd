#pragma once

#include "platform/foundation/Log.h"
#include "platform/preferences/PreferenceValue.h"
#include "platform/preferences/PreferencesDiskIO.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;
// Per key, the new value, or nothing to remove the key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;
// Per key, an amount to add to the integer the file holds there.
using PreferenceIncrements = std::map<std::string, std::int64_t, std::less<>>;

struct PreferencesSnapshot {
    PreferenceEntries entries;
    // Of the file the entries came from, to tell later whether it changed.
    FileStamp stamp;
};

// The preferences as one JSON file: an object mapping each key to a string,
// a boolean, a number (an integer, or a real written with a fraction or
// exponent, so the two stay distinct) or an array of integers.
//
// A file that cannot be used at all (unreadable, not UTF-8, not JSON, not an
// object, empty, over sizeLimit, nested past depthLimit, not a regular file)
// is renamed aside to "<name>.corrupt-<UTC time>[-n]", never over an earlier
// one, reported once, and reads as empty: the user's data stays on disk for
// rescue, and the app starts from defaults.
//
// Entries of other shapes (null, nested objects, arrays holding anything but
// integers, integers beyond int64) are left out of the snapshot, reported
// once per key, and kept in the file untouched by later writes: every write
// edits the file as it stands, so nothing this version does not understand
// is lost, whether another version or another process wrote it. The one
// exception is a number beyond the range of a double (1e400), which no JSON
// value here can hold: its entry is reported once, left out, and gone from
// the file after the next write, while the rest of the file reads as usual.
//
// A file that is a symbolic link is written through the link: the file it
// leads to is replaced beside itself, and the link stays a link.
//
// Every read-modify-write holds an flock on "<name>.lock" so concurrent
// writers in other processes merge instead of overwriting each other.
// One thread at a time.
class PreferencesFile {
public:
    static constexpr std::size_t sizeLimit = 16 * 1024 * 1024;
    static constexpr int depthLimit = 64;

    PreferencesFile(std::filesystem::path path, Log& log);
    ~PreferencesFile();
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file as it is now, from stat alone.
    FileStamp currentStamp() const { return stampOf(path_); }

    // The entries now on disk; empty when there is no file or it was bad.
    PreferencesSnapshot load();

    // Applies `changes` to the file as it now stands and writes it back
    // atomically. The snapshot afterwards, which includes other processes'
    // writes since ours; nothing when the write failed (reported, once per
    // run of failures).
    std::optional<PreferencesSnapshot> save(const PreferenceChanges& changes);

    // As above, then adds each increment to the integer the file holds under
    // its key (anything else there, or nothing, counts as 0), stopping at the
    // ends of the int64 range. The read, the sums and the write happen under
    // one lock, so increments from other processes are never lost.
    //
    // When the file holds nothing to merge with (gone, or unreadable and set
    // aside) and `whole` is given, `whole` is written instead: the caller's
    // entire view, with `changes` and `increments` already in it. A file
    // deleted or broken while the app runs then does not take the rest of
    // the app's settings with it.
    std::optional<PreferencesSnapshot> save(const PreferenceChanges& changes, const PreferenceIncrements& increments,
                                            const PreferenceEntries* whole);

    // As load(), except that when the file holds nothing to merge with and
    // `whole` is not empty, `whole` is written in its place (as save does).
    // Nothing when that write failed.
    std::optional<PreferencesSnapshot> reload(const PreferenceEntries& whole);

    // Why `key` and `value` cannot be written to the file (text that is not
    // UTF-8, a real that is not finite, neither of which JSON can hold), or
    // nothing when they can.
    static std::optional<std::string> whyUnstorable(std::string_view key, const PreferenceValue& value);

private:
    // The top-level object, read under the lock; nothing when there is no
    // file or it was bad (set aside first).
    std::optional<nlohmann::json> readObject(FileStamp& stamp);
    void dropOverflowing(nlohmann::json& object, const std::vector<std::string>& keys);
    void setAside(const ReadResult& read, const std::string& reason);
    static void apply(nlohmann::json& object, const PreferenceChanges& changes, const PreferenceIncrements& increments);
    // Replaces the file with `object`, under the caller's lock.
    std::optional<PreferencesSnapshot> write(const nlohmann::json& object);
    // Reports a failed save once per run of failures.
    std::nullopt_t failed(const std::string& error);
    PreferenceEntries decode(const nlohmann::json& object);
    std::filesystem::path lockPath() const;

    std::filesystem::path path_;
    Log& log_;
    std::set<std::string, std::less<>> reportedKeys_;
    // A bad file that could not be set aside, so it is not reported again.
    std::optional<FileStamp> reportedBadFile_;
    bool failing_ = false;
};

}  // namespace quillow::platform
