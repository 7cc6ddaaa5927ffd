#pragma once

#include "platform/foundation/Log.h"
#include "platform/preferences/PreferenceValue.h"
#include "platform/preferences/PreferencesDiskIO.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quillow::platform {

using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;
// Per key, the new value, or nothing to remove the key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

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
// is lost, whether another version or another process wrote it.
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

    // Why `key` and `value` cannot be written to the file (text that is not
    // UTF-8, a real that is not finite, neither of which JSON can hold), or
    // nothing when they can.
    static std::optional<std::string> whyUnstorable(std::string_view key, const PreferenceValue& value);

private:
    // The top-level object under the lock; a bad file is set aside first.
    nlohmann::json readObject(FileStamp& stamp);
    void setAside(const ReadResult& read, const std::string& reason);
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
