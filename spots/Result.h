#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quillow::spots {

// Why a journal operation did not happen. Every message is a whole sentence
// a screen can show as it is (English; hosts may map the code to a
// translated text instead).
enum class ErrorCode {
    InvalidName,      // empty, control characters, not UTF-8
    NameTooLong,      // more than kMaxSpotNameLength characters: a screen names the limit
    NameTaken,        // another spot has that name (compared without case)
    InvalidReading,   // a value out of range: lux not finite or negative, unknown class or mode
    InvalidArgument,  // other refused input: light hours, UTC offset, page size
    NotFound,         // no spot or reading with that id
    Busy,             // another running copy kept the journal locked past the busy timeout
    TooNew,           // written by a newer Quillow: left untouched
    UnknownFormat,    // a format number no Quillow writes (a damaged header): left untouched
    Storage,          // the disk or the file failed: full, read-only, damaged, gone
};

struct Error {
    ErrorCode code = ErrorCode::Storage;
    std::string message;
};

// Thrown by Result::value() on a failed result: reading a value that is not
// there is a programming error, not a runtime condition.
class BadResultAccess : public std::logic_error {
public:
    explicit BadResultAccess(const Error& error) : std::logic_error("value() of a failed result: " + error.message) {}
};

// A value or the Error that prevented it. The journal reports every failure
// this way, never by throwing, so a screen cannot forget a locked or full disk
// without saying so ([[nodiscard]]).
template <typename T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::decay_t<T>, Error>, "a Result cannot carry an Error as its value");

public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & {
        check();
        return std::get<0>(state_);
    }
    const T& value() const& {
        check();
        return std::get<0>(state_);
    }
    T&& value() && {
        check();
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Only on a failed result.
    const Error& error() const {
        if (ok()) {
            throw std::logic_error("error() of a successful result");
        }
        return std::get<1>(state_);
    }

private:
    void check() const {
        if (!ok()) {
            throw BadResultAccess(std::get<1>(state_));
        }
    }

    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const noexcept { return !error_.has_value(); }
    explicit operator bool() const noexcept { return ok(); }
    void value() const {
        if (error_) {
            throw BadResultAccess(*error_);
        }
    }
    const Error& error() const {
        if (!error_) {
            throw std::logic_error("error() of a successful result");
        }
        return *error_;
    }

private:
    std::optional<Error> error_;
};

}  // namespace quillow::spots
