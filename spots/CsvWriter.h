#pragma once

#include "spots/Result.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::spots {

// Appends `field` to `record` as RFC 4180 wants it: as it is, or between
// double quotes with each quote doubled when it holds a comma, a double
// quote, a carriage return or a line feed. Other text (spaces at the ends,
// semicolons, emoji, any script) goes as it is: the bytes are UTF-8.
void appendCsvField(std::string& record, std::string_view field);
// Text from a user as a spreadsheet shows it as text: a field that begins
// with "=", "+", "-", "@", a tab or a carriage return would be read as a
// formula (and could run one), so it gets a leading apostrophe, which
// spreadsheets take as "text follows" and do not show.
std::string spreadsheetText(std::string_view text);
// Fields joined by commas, ended by CRLF (RFC 4180's line break), appended
// to `text` or as a string of their own.
void appendCsvRecord(std::string& text, std::span<const std::string_view> fields);
std::string csvRecord(std::span<const std::string_view> fields);

struct CsvOptions {
    // UTF-8 with a byte order mark: spreadsheet programs read a file
    // without one in a legacy code page and garble every accent, emoji and
    // right-to-left name. Programs that follow RFC 4180 to the letter see it
    // only before the first header.
    bool byteOrderMark = true;
    // Files an export must never replace (a database and its companions),
    // compared after links are followed.
    std::vector<std::filesystem::path> keepOut;
};

// Writes a CSV file whole or not at all: into a temporary file in the
// target's folder, then flushed to disk and renamed over the target, so a
// reader, a full disk or a crash never sees half a file. A folder that is
// read-only or missing, or a disk that fills up, is reported by create() or
// commit() with a sentence naming the file and the cause; the temporary is
// removed, and an older file of that name stays as it was.
//
// The target is a new name or a regular file the user may write: a folder,
// a device, a pipe or a socket, a file the user could not write, and the
// files in CsvOptions::keepOut are refused, by create() and again just
// before the rename. A symbolic link is written through: the file it leads
// to is replaced, and the link stays a link.
class CsvWriter {
public:
    static Result<CsvWriter> create(std::filesystem::path target, CsvOptions options = {});

    CsvWriter(CsvWriter&& other) noexcept;
    CsvWriter& operator=(CsvWriter&&) = delete;
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;
    // Without a successful commit(), removes the temporary.
    ~CsvWriter();

    // Buffered; the first write error is kept and reported by commit().
    void addRecord(std::span<const std::string_view> fields);
    void addRecord(std::initializer_list<std::string_view> fields);

    Result<void> commit();

    const std::filesystem::path& target() const { return target_; }

private:
    CsvWriter(std::filesystem::path target, std::filesystem::path temporary, int fd, bool replaces);
    void flush();
    void fail(std::string_view step, int error);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::string buffer_;
    std::optional<Error> error_;
    bool committed_ = false;
    bool replaces_ = false;  // the target existed when the export began
    std::vector<std::filesystem::path> keepOut_;
};

}  // namespace quillow::spots
