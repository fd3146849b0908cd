#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fp {

std::string JsonParseError::Describe() const {
  if (line > 0) return fmt::format("line {}, column {}: {}", line, column, message);
  return fmt::format("{}: {}", path.empty() ? "/" : path, message);
}

namespace {

// Where the parser stands: one frame per open object or array. Only turned
// into text when something fails, so a good file pays for a few integers.
struct Frame {
  bool array = false;
  size_t index = 0;  // arrays: elements begun so far
  std::string key;   // objects: the current member's name
};

// The longest path a message shows: deep nesting is the fault being named, and
// a 100,000-level path would be a megabyte of "/0".
constexpr size_t kPathFramesShown = 12;

std::string PathOf(const std::vector<Frame>& frames) {
  std::string out;
  size_t shown = std::min(frames.size(), kPathFramesShown);
  for (size_t i = 0; i < shown; ++i) {
    const Frame& f = frames[i];
    if (f.array) {
      // `index` counts elements begun; the current one is index - 1.
      out += fmt::format("/{}", f.index == 0 ? 0 : f.index - 1);
    } else {
      std::string key = f.key;
      // JSON pointer escaping, so the path can be looked up as written.
      for (size_t p = 0; (p = key.find('~', p)) != std::string::npos; p += 2) key.replace(p, 1, "~0");
      for (size_t p = 0; (p = key.find('/', p)) != std::string::npos; p += 2) key.replace(p, 1, "~1");
      if (key.size() > 64) key = key.substr(0, 64) + "...";
      out += "/" + key;
    }
  }
  if (frames.size() > shown) out += fmt::format("/... ({} levels)", frames.size());
  return out.empty() ? "/" : out;
}

template <class Json>
class BoundedSax {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  BoundedSax(Json& out, size_t maxDepth, std::string_view text, JsonParseError& error)
      : dom_(out, /*allow_exceptions=*/false), maxDepth_(maxDepth), text_(text), error_(error) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return Value() && dom_.number_float(v, s); }
  bool string(string_t& v) { return Value() && dom_.string(v); }
  bool binary(binary_t& v) { return Value() && dom_.binary(v); }

  bool start_object(size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }

  template <class Exception>
  bool parse_error(size_t byte, const std::string& /*token: never echoed*/, const Exception& ex) {
    if (failed_) return false;
    failed_ = true;
    error_.path = PathOf(frames_);
    if (ex.id == 406) {
      // A number that overflows a double: the parser reports it before the
      // value starts, so the path is the member or element being read.
      if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
      error_.path = PathOf(frames_);
      error_.message = "number out of range";
      return false;
    }
    // nlohmann's text: "[json.exception.parse_error.101] parse error at line 1,
    // column 5: syntax error while parsing value - invalid literal; last read: '...'".
    // Keep the reason, drop the tag, the position (given below) and the echo.
    std::string what = ex.what();
    size_t line = 0, col = 0;
    if (size_t at = what.find("at line "); at != std::string::npos)
      std::sscanf(what.c_str() + at, "at line %zu, column %zu", &line, &col);
    if (size_t p = what.find(": "); p != std::string::npos && what.rfind("[json.exception", 0) == 0)
      what.erase(0, p + 2);
    if (size_t p = what.find("; last read"); p != std::string::npos) what.erase(p);
    error_.message = what;
    if (line == 0) {
      // No position in the text: count it from the byte where the parser stopped.
      line = 1;
      col = 1;
      for (size_t i = 0, upto = std::min(byte, text_.size()); i + 1 < upto; ++i) {
        if (text_[i] == '\n') {
          ++line;
          col = 1;
        } else {
          ++col;
        }
      }
    }
    error_.line = line;
    error_.column = col;
    return false;
  }

  bool is_errored() const { return failed_; }

 private:
  // Every value inside an array is its next element.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    Value();
    if (frames_.size() >= maxDepth_) {
      failed_ = true;
      error_.path = PathOf(frames_);
      error_.message = fmt::format("nested deeper than {} levels", maxDepth_);
      return false;
    }
    frames_.push_back(Frame{array, 0, {}});
    return true;
  }

  Dom dom_;
  size_t maxDepth_;
  std::string_view text_;
  JsonParseError& error_;
  std::vector<Frame> frames_;
  bool failed_ = false;
};

template <class Json>
bool Parse(std::string_view text, Json& out, JsonParseError& error, size_t maxDepth) {
  error = JsonParseError{};
  out = Json();
  BoundedSax<Json> sax(out, maxDepth, text, error);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &sax) && !sax.is_errored();
  } catch (const std::exception& e) {
    // Only allocation failures and size overflows (408) reach here.
    error.path = "/";
    error.message = e.what();
    ok = false;
  }
  if (!ok) {
    if (error.message.empty()) {
      error.path = "/";
      error.message = "not valid JSON";
    }
    out = Json();
  }
  return ok;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, JsonParseError& error, size_t maxDepth) {
  return Parse(text, out, error, maxDepth);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonParseError& error, size_t maxDepth) {
  return Parse(text, out, error, maxDepth);
}

}  // namespace fp
