#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

// The one error style at every library seam: an operation that can fail for reasons outside the
// program (a file, the user's data, the calculator) returns a Result, which holds either its
// value or one line of text, UTF-8, saying why it failed, ready to be shown to the user.
// Programming errors (a broken precondition) are asserted instead.
//
// A failure may also carry a kind, for the few callers that must tell one failure from another;
// they branch on the kind, never on the text.
enum class FailureKind {
    Other,
    Unreadable,      // a file that cannot be opened or read
    TooLarge,        // a file larger than what was asked for can be
    NotADatabase,    // bytes without the payload's magic
    NotAPicture,     // a file no image reader can draw
    NotARegularFile, // a FIFO, a device, a folder: never read
    TooManyPixels,   // a picture whose pixels would take more memory than a decode may
    Unwritable,      // a file that could not be written
    NoFreeName,      // every name a new file could take is taken
    NoIconGrid,      // a picture without a grid of 22 x 22 icons to split
    // The link cable and the calculator at its end.
    NoCalculator,      // nothing answers at the other end of the cable
    CableUnavailable,  // the cable is missing, or busy with another program
    CalculatorStopped, // the calculator answered, then stopped during the transfer
    NoSuchVariable,    // the calculator's listing has no such variable
    VariableRefused,   // the calculator refused the variable: memory full, archived, locked
    WrongCalculator,   // the calculator is not the one chosen
    Cancelled,         // the user stopped the transfer
};

struct Failure {
    std::string text;
    FailureKind kind = FailureKind::Other;
};

inline Failure failure(std::string text, FailureKind kind = FailureKind::Other) {
    return Failure{std::move(text), kind};
}

template <typename T = void> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.text)), kind_(failure.kind) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok());
        return *value_;
    }
    const T& value() const {
        assert(ok());
        return *value_;
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why it failed; empty when it did not.
    const std::string& error() const { return error_; }
    FailureKind kind() const { return kind_; }
    // The failure again, to pass it on unchanged.
    Failure failure() const { return {error_, kind_}; }

private:
    std::optional<T> value_;
    std::string error_;
    FailureKind kind_ = FailureKind::Other;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.text)), kind_(failure.kind) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    FailureKind kind() const { return kind_; }
    Failure failure() const { return {error_, kind_}; }

private:
    bool failed_ = false;
    std::string error_;
    FailureKind kind_ = FailureKind::Other;
};

using Status = Result<void>;
