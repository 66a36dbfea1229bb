#pragma once
// What the programs read and write say, in one shape: done, or the reason it could not be
// (a message naming the file or the text and what is wrong). Result<T> carries a value
// read in its place.

#include <optional>
#include <string>
#include <utility>

namespace ana {

struct Status {
    bool ok = true;
    std::string reason;  // why not, when !ok; a refusal may give none
    explicit operator bool() const { return ok; }
    static Status failure(std::string why) { return {false, std::move(why)}; }
};

template <class T>
struct Result {
    std::optional<T> value;
    std::string reason;  // why there is none
    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    static Result failure(std::string why) { return {std::nullopt, std::move(why)}; }
};

}  // namespace ana
