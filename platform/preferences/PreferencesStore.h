#pragma once

#include "platform/foundation/Log.h"
#include "platform/preferences/PreferenceValue.h"
#include "platform/preferences/PreferencesFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

// The app's key-value preferences: strings, bools, integers, reals and
// integer arrays, read back with the conversions the typed getters document
// (see PreferenceValue). A getter never throws: an absent key, or a value it
// cannot read as its type, gives the default (nothing, false, 0, 0.0).
//
// Each change is written through to the file before the setter returns,
// atomically and merged with whatever other processes have written since (see
// PreferencesFile). A change that cannot be written is logged and kept in
// memory; the next change or synchronize() tries again. A file deleted or
// broken while the app runs is written again whole from memory by the next
// change or synchronize(), so the app does not forget what it knew. A value
// JSON cannot hold (text that is not UTF-8, a real that is not finite) is
// refused: logged, and the key keeps its old value.
//
// Safe to use from any thread.
class PreferencesStore {
public:
    using Value = PreferenceValue;

    // Backed by `file`, read now. A missing file starts empty; its directory
    // is made (mode 0700) on the first write. An empty path keeps everything
    // in memory, as when there is nowhere to keep preferences.
    PreferencesStore(std::filesystem::path file, Log& log);
    // Memory only, for tests of the components that read preferences.
    explicit PreferencesStore(Log& log);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // $XDG_CONFIG_HOME/quillow/preferences.json, or with that unset (or not
    // absolute) $HOME/.config/quillow/preferences.json, the home directory
    // coming from the password database when HOME is unset. Empty when there
    // is no home at all.
    static std::filesystem::path defaultPath();

    // Empty in memory.
    const std::filesystem::path& path() const { return path_; }

    std::optional<Value> objectForKey(std::string_view key) const;
    // A string as is; a bool as "1" or "0"; a number as its shortest text.
    // Nothing when absent or an array, so it doubles as a presence test.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // Numbers are true when nonzero; strings when "true", "yes" (any case) or
    // a nonzero number; false when absent or an array.
    bool boolForKey(std::string_view key) const;
    // A bool reads 0 or 1, a real truncates, a numeric string reads its
    // number; 0 when absent or anything else.
    std::int64_t integerForKey(std::string_view key) const;
    // A bool reads 0 or 1, a numeric string reads its number; 0 when absent
    // or anything else.
    double doubleForKey(std::string_view key) const;
    // Nothing unless the key holds an array of integers.
    std::optional<std::vector<std::int64_t>> integerArrayForKey(std::string_view key) const;

    void setString(std::string_view key, std::string value);
    void setBool(std::string_view key, bool value);
    void setInteger(std::string_view key, std::int64_t value);
    void setDouble(std::string_view key, double value);
    void setIntegerArray(std::string_view key, std::vector<std::int64_t> value);
    void setValue(std::string_view key, Value value);
    void removeObjectForKey(std::string_view key);

    // Adds `by` to the integer counter under `key` and returns the new count.
    // The file is read again, summed and written under its lock, so no
    // increment from another thread or process sharing the file is lost. A
    // missing value, or one of another type, counts as 0; the count stops at
    // the ends of the int64 range instead of wrapping. When the write fails,
    // the count goes on in memory and the increments made meanwhile are added
    // to whatever the file holds once a write succeeds.
    std::int64_t incrementInteger(std::string_view key, std::int64_t by = 1);

    // Makes memory and disk agree: writes changes that failed to save earlier,
    // or, when the file changed since this store last read or wrote it (by
    // stat alone, so a call costs little), reads it again; a file found gone
    // or unreadable then is written again from memory. False when changes
    // remain unsaved; true in memory.
    bool synchronize();

    // Every readable entry, for dumps and diagnostics.
    std::map<std::string, Value> dictionaryRepresentation() const;

private:
    const Value* find(std::string_view key) const;
    void change(std::string_view key, std::optional<Value> value);
    bool saveLocked();
    void adopt(PreferencesSnapshot snapshot);

    std::filesystem::path path_;
    Log& log_;
    mutable std::mutex mutex_;
    std::unique_ptr<PreferencesFile> file_;  // Null in memory.
    PreferenceEntries entries_;
    // Changes not yet on disk, applied again on each attempt. A key is in
    // one of the two at most: a value set after an increment replaces it, and
    // an increment after an unsaved value adds to that value.
    PreferenceChanges unsaved_;
    PreferenceIncrements unsavedIncrements_;
    FileStamp stamp_;
};

}  // namespace quillow::platform
