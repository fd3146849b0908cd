#pragma once
// A value or the reason there is none. Used where bad outside data must come back
// as an error text rather than an exception or a crash (decoders, decryption).

#include <optional>
#include <string>
#include <utility>

namespace fp {

template <class T>
class [[nodiscard]] Expected {
public:
  Expected(T value) : value_(std::move(value)) {}
  static Expected Failure(std::string error) { return Expected(std::nullopt, std::move(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Reading the value of a failure is a programming error: it throws
  // std::bad_optional_access, which the engine's dispatch points catch and log.
  T& value() & { return value_.value(); }
  const T& value() const& { return value_.value(); }
  T&& value() && { return std::move(value_).value(); }

  // Empty when ok().
  const std::string& error() const { return error_; }

private:
  Expected(std::nullopt_t, std::string error)
      : error_(error.empty() ? "unknown error" : std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace fp
