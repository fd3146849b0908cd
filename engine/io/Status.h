#pragma once
// The outcome of an operation that yields nothing but success or a reason for
// failure. The reason is a complete sentence for the log: it names the file (or
// input) and the fault, so callers can pass it on unchanged.

#include <string>
#include <utility>

namespace fp {

class [[nodiscard]] Status {
public:
  static Status Ok() { return Status(); }
  static Status Failure(std::string error) { return Status(std::move(error)); }

  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  // Empty when ok().
  const std::string& error() const { return error_; }

private:
  Status() = default;
  explicit Status(std::string error) : error_(error.empty() ? "unknown error" : std::move(error)) {}
  std::string error_;
};

}  // namespace fp
