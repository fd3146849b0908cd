#pragma once
// The game's log. A message's text is written exactly as given: the game's own
// messages carry their bracketed level and area inside the text
// ("[WARN] [LOGIC] Hud template not found"), as authored. The severity is kept
// beside the text so sinks can filter and colour, and tests can assert on it.
//
// Formatting takes compile-time format strings only (fmt::format_string), so text
// that came from outside can be a format argument but never a format.

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

enum class LogSeverity { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogSeverityName(LogSeverity s);
// Accepts "debug", "info", "warning"/"warn", "error" (any case). False when unknown.
bool ParseLogSeverity(std::string_view text, LogSeverity& out);

struct LogRecord {
  LogSeverity severity;
  std::string text;
};

// A sink receives every record at or above the log's minimum severity.
using LogSink = std::function<void(const LogRecord&)>;

class Log {
public:
  static void Write(LogSeverity severity, std::string_view text);

  static void Debug(std::string_view text) { Write(LogSeverity::Debug, text); }
  static void Info(std::string_view text) { Write(LogSeverity::Info, text); }
  static void Warning(std::string_view text) { Write(LogSeverity::Warning, text); }
  static void Error(std::string_view text) { Write(LogSeverity::Error, text); }

  template <typename... A>
  static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogSeverity::Info, fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogSeverity::Warning, fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogSeverity::Error, fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogSeverity::Debug, fmt::format(f, std::forward<A>(a)...)); }

  // Sinks. stderr is on by default and gets the texts exactly as given.
  static int AddSink(LogSink sink);  // returns a handle for RemoveSink
  // Returns once no other thread is inside the sink: what it writes into may be
  // destroyed next. A sink may remove itself.
  static void RemoveSink(int handle);
  static void SetStderr(bool enabled);
  // The file sink starts a fresh file for each run: the logs of earlier runs move
  // up one place (flagpeak.log -> flagpeak.1.log -> flagpeak.2.log ...), keeping
  // `keepEarlier` of them; the oldest is removed. The file's first line is `header`
  // (when given) and every line starts with the local time to the millisecond and
  // the severity: "2026-12-23 14:05:09.042 warning [WARN] [LOGIC] ...". False (and
  // a logged warning) when the file cannot be opened.
  static bool OpenFile(const std::string& path, std::string_view header = {}, int keepEarlier = kKeptEarlierLogs);
  static void CloseFile();
  static constexpr int kKeptEarlierLogs = 4;

  static void SetMinimumSeverity(LogSeverity s);
  static LogSeverity MinimumSeverity();
};

// Collects every record written while it lives; tests assert on it.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy: workers may be adding records meanwhile.
  std::vector<LogRecord> records() const;
  // True when some record of at least `min` severity contains `needle`.
  bool Contains(std::string_view needle, LogSeverity min = LogSeverity::Debug) const;
  int Count(std::string_view needle) const;
  int ErrorCount() const;
  void Clear();

private:
  mutable std::mutex mutex_;  // sinks may be called from worker threads
  std::vector<LogRecord> records_;
  int handle_;
};

}  // namespace fp
