#pragma once
// A value or an error message. The codec never throws: every failure comes back as one of
// these with a message that says what was wrong and where.
#include <optional>
#include <string>
#include <utility>

namespace sp {

template <typename T>
class NrbfResult {
public:
    NrbfResult(T value) : value_(std::move(value)) {}
    static NrbfResult Fail(std::string message) {
        NrbfResult r;
        r.error_ = std::move(message);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

private:
    NrbfResult() = default;
    std::optional<T> value_;
    std::string error_;
};

// Success or an error message, for checks that produce no value.
class NrbfStatus {
public:
    NrbfStatus() = default;
    static NrbfStatus Fail(std::string message) {
        NrbfStatus s;
        s.error_ = std::move(message);
        s.ok_ = false;
        return s;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace sp
