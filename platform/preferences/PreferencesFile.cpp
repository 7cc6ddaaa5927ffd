#include "platform/preferences/PreferencesFile.h"

#include "platform/preferences/PreferencesJsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace quillow::platform {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view prefix = "Preferences: ";

std::optional<std::int64_t> asInteger(const json& item) {
    if (item.is_number_unsigned()) {
        const auto value = item.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (item.is_number_integer()) {
        return item.get<std::int64_t>();
    }
    return std::nullopt;
}

// The value an entry holds, or why it has none.
std::optional<PreferenceValue> fromJson(const json& item, std::string& why) {
    if (item.is_string()) {
        return PreferenceValue(item.get<std::string>());
    }
    if (item.is_boolean()) {
        return PreferenceValue(item.get<bool>());
    }
    if (item.is_number_integer()) {
        if (const auto value = asInteger(item)) {
            return PreferenceValue(*value);
        }
        why = "an integer beyond 64 bits";
        return std::nullopt;
    }
    if (item.is_number_float()) {
        return PreferenceValue(item.get<double>());
    }
    if (item.is_array()) {
        std::vector<std::int64_t> values;
        values.reserve(item.size());
        for (const auto& element : item) {
            const auto value = asInteger(element);
            if (!value) {
                why = "an array holding something other than 64-bit integers";
                return std::nullopt;
            }
            values.push_back(*value);
        }
        return PreferenceValue(std::move(values));
    }
    why = item.is_object() ? "a nested object" : std::string("a ") + item.type_name();
    return std::nullopt;
}

json toJson(const PreferenceValue& value) {
    return std::visit([](const auto& held) { return json(held); }, static_cast<const PreferenceValue::Variant&>(value));
}

}  // namespace

PreferencesFile::PreferencesFile(fs::path path, Log& log) : path_(std::move(path)), log_(log) {}

PreferencesFile::~PreferencesFile() = default;

fs::path PreferencesFile::lockPath() const { return fs::path(path_.string() + ".lock"); }

PreferencesSnapshot PreferencesFile::load() {
    FileLock lock(lockPath());
    if (lock.held()) {
        removeStaleTemporaries(path_);
    }
    PreferencesSnapshot snapshot;
    const auto object = readObject(snapshot.stamp);
    snapshot.entries = decode(object.value_or(json::object()));
    return snapshot;
}

std::optional<PreferencesSnapshot> PreferencesFile::reload(const PreferenceEntries& whole) {
    {
        FileLock lock(lockPath());
        if (lock.held()) {
            removeStaleTemporaries(path_);
        }
        PreferencesSnapshot snapshot;
        const auto object = readObject(snapshot.stamp);
        if (object || whole.empty()) {
            snapshot.entries = decode(object.value_or(json::object()));
            return snapshot;
        }
    }
    // The lock is let go first: save takes it again, and reads again, so a
    // file another process wrote in the meantime is merged with, not replaced.
    return save({}, {}, &whole);
}

std::optional<PreferencesSnapshot> PreferencesFile::save(const PreferenceChanges& changes) {
    return save(changes, {}, nullptr);
}

std::optional<PreferencesSnapshot> PreferencesFile::save(const PreferenceChanges& changes,
                                                         const PreferenceIncrements& increments,
                                                         const PreferenceEntries* whole) {
    const fs::path directory = path_.parent_path();
    if (!directory.empty()) {
        if (auto error = makeDirectories(directory); !error.empty()) {
            return failed(error);
        }
    }
    // Held from the read to the rename, so a write in another process cannot
    // land in between and be overwritten with our older view of it.
    FileLock lock(lockPath());
    if (lock.held()) {
        removeStaleTemporaries(path_);
    }
    FileStamp before;
    auto current = readObject(before);
    json object;
    if (current || whole == nullptr) {
        object = current ? std::move(*current) : json::object();
        apply(object, changes, increments);
    } else {
        // Nothing on disk to merge with: the caller's view already holds
        // these changes, and everything else it still knows.
        object = json::object();
        for (const auto& [key, value] : *whole) {
            object[key] = toJson(value);
        }
    }
    return write(object);
}

void PreferencesFile::apply(json& object, const PreferenceChanges& changes, const PreferenceIncrements& increments) {
    for (const auto& [key, value] : changes) {
        if (value) {
            object[key] = toJson(*value);
        } else {
            object.erase(key);
        }
    }
    for (const auto& [key, by] : increments) {
        const auto found = object.find(key);
        const std::int64_t counted = found != object.end() ? asInteger(*found).value_or(0) : 0;
        object[key] = addSaturating(counted, by);
    }
}

std::optional<PreferencesSnapshot> PreferencesFile::write(const json& object) {
    std::string text;
    try {
        text = object.dump(2);
        text += '\n';
    } catch (const json::exception& error) {
        return failed(error.what());
    }
    const WriteResult written = replaceFileAtomically(path_, text);
    if (!written.written) {
        return failed(written.error);
    }
    if (!written.error.empty()) {
        log_.write(std::string(prefix) + "saved " + path_.string() + " but " + written.error +
                   "; a crash now may bring back the previous version");
    }
    failing_ = false;
    return PreferencesSnapshot{decode(object), written.stamp};
}

std::nullopt_t PreferencesFile::failed(const std::string& error) {
    if (!failing_) {
        log_.write(std::string(prefix) + "could not save " + path_.string() + " (" + error +
                   "); keeping the changes in memory and trying again on the next change");
    }
    failing_ = true;
    return std::nullopt;
}

std::optional<json> PreferencesFile::readObject(FileStamp& stamp) {
    ReadResult read = readWholeFile(path_, sizeLimit);
    std::string reason;
    switch (read.status) {
        case ReadResult::Status::Missing: stamp = {}; return std::nullopt;
        case ReadResult::Status::TooLarge:
            reason = "larger than " + std::to_string(sizeLimit / (1024 * 1024)) + " MiB";
            break;
        case ReadResult::Status::NotAFile: reason = "not a regular file"; break;
        case ReadResult::Status::Failed: reason = read.error; break;
        case ReadResult::Status::Read:
            if (read.bytes.empty()) {
                reason = "empty";
            } else if (const auto bad = firstInvalidUtf8(read.bytes); bad != std::string_view::npos) {
                reason = "not UTF-8 text, byte " + std::to_string(bad);
            } else if (nestedDeeperThan(read.bytes, depthLimit)) {
                reason = "nested more than " + std::to_string(depthLimit) + " levels deep";
            } else {
                const std::vector<std::string> overflowing = nullOverflowingNumbers(read.bytes);
                try {
                    json parsed = json::parse(read.bytes);
                    if (parsed.is_object()) {
                        stamp = read.stamp;
                        dropOverflowing(parsed, overflowing);
                        return parsed;
                    }
                    reason =
                        std::string("not a JSON object but ") + (parsed.is_array() ? "an " : "a ") + parsed.type_name();
                } catch (const json::parse_error& error) {
                    reason = "not JSON, error at byte " + std::to_string(error.byte);
                } catch (const json::exception&) {
                    reason = "not JSON";
                }
            }
            break;
    }
    setAside(read, reason);
    // A file that could not be moved keeps its stamp, so that it is not read
    // and reported again until it changes.
    stamp = reportedBadFile_ ? read.stamp : FileStamp{};
    return std::nullopt;
}

void PreferencesFile::dropOverflowing(json& object, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        object.erase(key);
        if (reportedKeys_.insert(key).second) {
            log_.write(std::string(prefix) + "ignoring \"" + key + "\" in " + path_.string() +
                       " (a number beyond the range of a double); the next save leaves it out");
        }
    }
}

void PreferencesFile::setAside(const ReadResult& read, const std::string& reason) {
    if (reportedBadFile_ && *reportedBadFile_ == read.stamp) {
        return;
    }
    // Through a symbolic link, the file it leads to is moved, beside itself:
    // the link stays, and the next save recreates the file behind it.
    const fs::path file = followSymlinks(path_);
    const auto [aside, error] = moveAside(file, ".corrupt");
    const std::string what = std::string(prefix) + path_.string() + " could not be read (" + reason + ")";
    if (error == 0) {
        reportedBadFile_.reset();
        log_.write(what + "; kept as " + aside.string() + ", starting from defaults");
    } else {
        reportedBadFile_ = read.stamp;
        log_.write(what + " nor moved aside (" + std::system_category().message(error) + "); starting from defaults");
    }
}

PreferenceEntries PreferencesFile::decode(const json& object) {
    PreferenceEntries entries;
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string why;
        if (auto value = fromJson(it.value(), why)) {
            entries.emplace(it.key(), std::move(*value));
        } else if (reportedKeys_.insert(it.key()).second) {
            log_.write(std::string(prefix) + "ignoring \"" + it.key() + "\" in " + path_.string() + " (" + why +
                       "); it stays in the file as it is");
        }
    }
    return entries;
}

std::optional<std::string> PreferencesFile::whyUnstorable(std::string_view key, const PreferenceValue& value) {
    if (firstInvalidUtf8(key) != std::string_view::npos) {
        return "the key is not UTF-8 text";
    }
    if (const auto* text = value.string(); text != nullptr && firstInvalidUtf8(*text) != std::string_view::npos) {
        return "the text is not UTF-8";
    }
    if (const auto real = value.real(); real && !std::isfinite(*real)) {
        return "JSON cannot hold a real that is not finite";
    }
    return std::nullopt;
}

}  // namespace quillow::platform
