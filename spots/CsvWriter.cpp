/*
 * Builds CSV text in memory and writes it through a temporary file that takes the target's name
 * only at the very end. create() resolves and checks the target and opens the temporary,
 * addRecord() collects rows in a buffer that flush() empties into it, and commit() syncs, closes,
 * checks the target again and renames. The first failure is kept in error_; later rows are then
 * dropped, and commit() cleans up and returns it. Once committed_ is set, the destructor has
 * nothing to remove.
 */
#include "spots/CsvWriter.h"

#include "platform/preferences/PreferencesDiskIO.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillow::spots {

namespace {

namespace fs = std::filesystem;

// Compared after a record is appended, so the buffer can pass 64 KiB by up to the length of that
// record.
constexpr std::size_t kFlushAt = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A bare name such as "spots.csv" has an empty parent path, which open() would not take as the
// current folder.
fs::path folderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string errorText(int error) { return std::system_category().message(error); }

// Tries again when a signal interrupts the call. On failure errno is still that of the last try,
// so callers read it at once.
int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The folder's entry for the rename is on disk too, not only the file's data.
void syncFolder(const fs::path& folder) {
    const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: commit() calls this after the rename, when the export is already in place, so a
    // failure is not reported.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string refusal(const fs::path& target, const std::string& why) {
    return "Could not export to " + target.string() + ": " + why + ". No file was written.";
}

// Why `file` (links followed) must not be replaced by an export, or empty.
// `exists` tells whether there is a file to replace.
std::string whyNotReplace(const fs::path& file, const std::vector<fs::path>& keepOut, bool& exists) {
    std::error_code error;
    // weakly_canonical() accepts a path whose last parts do not exist, so a new name can be
    // compared too.
    const fs::path absolute = fs::weakly_canonical(fs::absolute(file, error), error);
    for (const fs::path& kept : keepOut) {
        std::error_code ignored;
        const fs::path other = fs::weakly_canonical(fs::absolute(kept, ignored), ignored);
        // The path comparison also catches a kept file that does not exist yet; equivalent()
        // catches the same file under another name, such as a hard link.
        if ((!error && !ignored && absolute == other) || fs::equivalent(file, kept, ignored)) {
            return "that is the spots journal's own file";
        }
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        exists = false;
        // A free name is no reason to refuse. A missing folder gives ENOENT as well; create()
        // reports that when it cannot open the temporary there.
        if (errno == ENOENT) {
            return {};
        }
        return "it cannot be looked at (" + errorText(errno) + ")";
    }
    exists = true;
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? "that is a folder" : "that is not a regular file";
    }
    // Renaming over a file needs only the folder's permission; the user's
    // right to the file itself is what counts.
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        return "that file cannot be written (" + errorText(errno) + ")";
    }
    return {};
}

}  // namespace

// Looks at the first character only: "a=b" stays as it is, while "-5" becomes "'-5", so a number
// sent through here turns into text. Quoting for CSV is still left to appendCsvField().
std::string spreadsheetText(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        return "'" + std::string(text);
    }
    return std::string(text);
}

void appendCsvField(std::string& record, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        record += field;
        return;
    }
    // For example, 5" pot becomes "5"" pot".
    record += '"';
    for (const char c : field) {
        if (c == '"') {
            record += '"';
        }
        record += c;
    }
    record += '"';
}

// An empty list of fields still gives a line break, and an empty field leaves its commas in place,
// so columns do not shift.
void appendCsvRecord(std::string& text, std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        appendCsvField(text, fields[i]);
    }
    text += "\r\n";
}

std::string csvRecord(std::span<const std::string_view> fields) {
    std::string record;
    appendCsvRecord(record, fields);
    return record;
}

Result<CsvWriter> CsvWriter::create(fs::path target, CsvOptions options) {
    if (target.empty() || !target.has_filename()) {
        return Error{ErrorCode::InvalidArgument, "An export needs a file name."};
    }
    // Through a link to the file it leads to, as the preferences are written.
    target = platform::followSymlinks(target);
    bool exists = false;
    if (const std::string why = whyNotReplace(target, options.keepOut, exists); !why.empty()) {
        return Error{ErrorCode::InvalidArgument, refusal(target, why)};
    }
    // The process id keeps names of running processes apart and the counter those of writers
    // within one process. O_EXCL settles what remains, such as a leftover from an earlier process
    // with the same id.
    static std::atomic<unsigned> counter{0};
    // Hidden, and named after the target, so a leftover is easy to place.
    const std::string prefix = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    const fs::path folder = folderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = folder / (prefix + std::to_string(counter++));
        // 0666 less the umask: the export is the user's file like any other.
        const int fd = openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // From here the writer owns the descriptor and the temporary, so leaving early removes
            // both.
            CsvWriter writer(std::move(target), temporary, fd, exists);
            writer.keepOut_ = std::move(options.keepOut);
            if (options.byteOrderMark) {
                // Goes through the buffer so that it precedes the first record, and an export
                // without rows has it too.
                writer.buffer_ += kByteOrderMark;
            }
            return writer;
        }
        // Only a taken name is worth another number; any other error ends the search.
        if (errno != EEXIST) {
            return Error{ErrorCode::Storage, "Could not export to " + target.string() + ": the folder " +
                                                 folder.string() + " cannot be written (" + errorText(errno) +
                                                 "). No file was written."};
        }
    }
    return Error{ErrorCode::Storage, "Could not export to " + target.string() + ": no free temporary name in " +
                                         folder.string() + ". No file was written."};
}

CsvWriter::CsvWriter(fs::path target, fs::path temporary, int fd, bool replaces)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd), replaces_(replaces) {}

// The source is left with no descriptor and marked as committed, so its destructor does not delete
// the temporary that now belongs to the new writer.
CsvWriter::CsvWriter(CsvWriter&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      error_(std::move(other.error_)),
      committed_(std::exchange(other.committed_, true)),
      replaces_(other.replaces_),
      keepOut_(std::move(other.keepOut_)) {}

CsvWriter::~CsvWriter() {
    if (!committed_) {
        discard();
    }
}

void CsvWriter::addRecord(std::span<const std::string_view> fields) {
    if (error_) {
        return;
    }
    appendCsvRecord(buffer_, fields);
    if (buffer_.size() >= kFlushAt) {
        flush();
    }
}

void CsvWriter::addRecord(std::initializer_list<std::string_view> fields) {
    addRecord(std::span<const std::string_view>(fields.begin(), fields.size()));
}

void CsvWriter::flush() {
    // A view into buffer_, which must not change until the loop ends. write() may take only a
    // part: of 70000 bytes it might take 65536, and the next round sends the other 4464.
    std::string_view rest = buffer_;
    while (!rest.empty() && !error_) {
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0) {
            if (errno != EINTR) {
                fail("write", errno);
            }
            // After EINTR the same bytes are tried again; after another error the loop condition
            // ends the loop.
            continue;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // Emptied after a failure too, since the export is lost by then.
    buffer_.clear();
}

void CsvWriter::fail(std::string_view step, int error) {
    // The first cause is the one worth telling; later errors often only follow from it.
    if (!error_) {
        std::string cause = errorText(error);
        if (error == ENOSPC || error == EFBIG || error == EDQUOT) {
            cause = "the disk is full (" + cause + ")";
        }
        error_ = Error{ErrorCode::Storage, "Could not export to " + target_.string() + ": " + std::string(step) +
                                               " failed: " + cause + ". No file was written."};
    }
}

// Resets what it releases, so a second call does nothing.
void CsvWriter::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

Result<void> CsvWriter::commit() {
    if (committed_) {
        return Error{ErrorCode::InvalidArgument, "This export was finished already."};
    }
    flush();
    // Synced before the rename, so that after a crash the target's name does not lead to data that
    // never reached the disk.
    if (!error_ && ::fsync(fd_) != 0) {
        fail("saving to disk", errno);
    }
    if (!error_) {
        // Some file systems report a failed write only when the file is closed.
        const int fd = std::exchange(fd_, -1);
        // fd_ is already -1 here, so discard() cannot close the same number again after it has
        // been given to another file.
        if (::close(fd) != 0 && errno != EINTR) {
            fail("closing the file", errno);
        }
    }
    if (!error_) {
        // What is at the name now, not what was there when the export began.
        bool exists = false;
        if (const std::string why = whyNotReplace(target_, keepOut_, exists); !why.empty()) {
            error_ = Error{ErrorCode::InvalidArgument, refusal(target_, why)};
        } else if (!exists && replaces_) {
            error_ = Error{ErrorCode::Storage, refusal(target_, "the file went away while it was being written")};
        } else if (exists != replaces_) {
            // Only one case is left here: the name was free in create() and is taken now.
            error_ = Error{ErrorCode::Storage, refusal(target_, "another file took that name meanwhile")};
        }
    }
    if (!error_) {
        // A new name stays new: a file that appeared there meanwhile is kept.
        const int renamed = replaces_ ? (std::rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno)
                                      : platform::renameWithoutReplacing(temporary_, target_);
        // A file can still appear between the check above and the rename; for a new name that ends
        // here.
        if (renamed == EEXIST && !replaces_) {
            error_ = Error{ErrorCode::Storage, refusal(target_, "another file took that name meanwhile")};
        } else if (renamed != 0) {
            fail("naming the file", renamed);
        }
    }
    if (error_) {
        discard();
        committed_ = true;  // Nothing left to clean up.
        return *error_;
    }
    // The temporary's name no longer exists after the rename, so there is nothing to unlink.
    temporary_.clear();
    committed_ = true;
    syncFolder(folderOf(target_));
    return {};
}

}  // namespace quillow::spots
