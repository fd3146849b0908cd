#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <strings.h>

namespace fp {
namespace {

// The log is process-wide on purpose: it must work before any engine context
// exists (argument parsing) and after it is gone (leak reports). It is the one
// piece of shared state outside the context; it holds no game state.
// A sink with the count of calls in flight, so that removing it can wait for
// them: a capture being destroyed must not be written into a moment later.
struct SinkEntry {
  int handle = 0;
  LogSink fn;
  int calls = 0;  // under LogState::mutex
};

struct LogState {
  std::mutex mutex;
  std::condition_variable idle;  // a sink call ended
  std::vector<std::shared_ptr<SinkEntry>> sinks;
  int nextHandle = 1;
  bool toStderr = true;
  std::FILE* file = nullptr;
  LogSeverity minimum = LogSeverity::Debug;
};

LogState& State() {
  static LogState s;
  return s;
}

// Sinks this thread is inside (a sink may log, or remove itself).
thread_local std::vector<const SinkEntry*> tCalling;

// "2026-12-23 14:05:09.042 ": local time, so a player's log reads in their own hours.
void WriteTimeStamp(std::FILE* f) {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(f, "%s.%03d ", text, ms);
}

// flagpeak.log -> flagpeak.<n>.log; n = 0 is the file itself.
std::filesystem::path EarlierLog(const std::filesystem::path& path, int n) {
  if (n == 0) return path;
  return path.parent_path() / (path.stem().string() + "." + std::to_string(n) + path.extension().string());
}

// Moves each earlier log up one place, dropping the one past `keep`. Returns the
// fault when the current file exists and could not be moved (it is appended to then).
std::string MoveEarlierLogs(const std::filesystem::path& path, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (keep <= 0) return {};
  fs::remove(EarlierLog(path, keep), ec);
  for (int n = keep - 1; n >= 0; --n) {
    const fs::path from = EarlierLog(path, n);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, EarlierLog(path, n + 1), ec);
    if (ec && n == 0) return ec.message();
  }
  return {};
}

}  // namespace

const char* LogSeverityName(LogSeverity s) {
  switch (s) {
    case LogSeverity::Debug: return "debug";
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
  }
  return "?";
}

bool ParseLogSeverity(std::string_view text, LogSeverity& out) {
  struct Name { const char* name; LogSeverity s; };
  static constexpr Name names[] = {{"debug", LogSeverity::Debug}, {"info", LogSeverity::Info},
                                   {"warning", LogSeverity::Warning}, {"warn", LogSeverity::Warning},
                                   {"error", LogSeverity::Error}};
  for (const Name& n : names) {
    if (text.size() == std::char_traits<char>::length(n.name) &&
        strncasecmp(text.data(), n.name, text.size()) == 0) {
      out = n.s;
      return true;
    }
  }
  return false;
}

void Log::Write(LogSeverity severity, std::string_view text) {
  LogState& s = State();
  std::vector<std::shared_ptr<SinkEntry>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (severity < s.minimum) return;
    if (s.toStderr) {
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fputc('\n', stderr);
    }
    if (s.file) {
      WriteTimeStamp(s.file);
      std::fprintf(s.file, "%-7s ", LogSeverityName(severity));
      std::fwrite(text.data(), 1, text.size(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    sinks = s.sinks;  // call sinks outside the lock: a sink may log
    for (auto& e : sinks) ++e->calls;
  }
  if (sinks.empty()) return;
  LogRecord record{severity, std::string(text)};
  for (auto& e : sinks) {
    tCalling.push_back(e.get());
    try {
      e->fn(record);
    } catch (...) {
      // A sink that throws loses its record, never the caller's frame.
    }
    tCalling.pop_back();
    {
      std::lock_guard lock(s.mutex);
      --e->calls;
    }
    s.idle.notify_all();
  }
}

int Log::AddSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int h = s.nextHandle++;
  auto e = std::make_shared<SinkEntry>();
  e->handle = h;
  e->fn = std::move(sink);
  s.sinks.push_back(std::move(e));
  return h;
}

void Log::RemoveSink(int handle) {
  LogState& s = State();
  std::unique_lock lock(s.mutex);
  auto it = std::find_if(s.sinks.begin(), s.sinks.end(), [&](auto& e) { return e->handle == handle; });
  if (it == s.sinks.end()) return;
  std::shared_ptr<SinkEntry> gone = *it;
  s.sinks.erase(it);
  // No new call can start; wait for those in flight on other threads. Calls of
  // this very thread (a sink removing itself) cannot end while it waits.
  const int own = static_cast<int>(std::count(tCalling.begin(), tCalling.end(), gone.get()));
  s.idle.wait(lock, [&] { return gone->calls <= own; });
}

void Log::SetStderr(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

bool Log::OpenFile(const std::string& path, std::string_view header, int keepEarlier) {
  // A file of this process is closed first: it may be the one about to move.
  CloseFile();
  const std::string moveFault = MoveEarlierLogs(path, keepEarlier);
  std::FILE* f = std::fopen(path.c_str(), moveFault.empty() ? "w" : "a");
  if (!f) {
    Warning("[WARN] [ENGINE] Cannot open log file \"{}\": {}", path, std::strerror(errno));
    return false;
  }
  if (!header.empty()) {
    WriteTimeStamp(f);
    std::fprintf(f, "%-7s %.*s\n", LogSeverityName(LogSeverity::Info), int(header.size()), header.data());
    std::fflush(f);
  }
  LogState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = f;
  }
  if (!moveFault.empty())
    Warning("[WARN] [ENGINE] Cannot move the earlier log \"{}\" aside ({}); appending to it", path, moveFault);
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetMinimumSeverity(LogSeverity sev) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minimum = sev;
}

LogSeverity Log::MinimumSeverity() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.minimum;
}

LogCapture::LogCapture() {
  handle_ = Log::AddSink([this](const LogRecord& r) {
    std::lock_guard lock(mutex_);
    records_.push_back(r);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(handle_); }

std::vector<LogRecord> LogCapture::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

bool LogCapture::Contains(std::string_view needle, LogSeverity min) const {
  std::lock_guard lock(mutex_);
  for (const LogRecord& r : records_)
    if (r.severity >= min && r.text.find(needle) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const LogRecord& r : records_)
    if (r.text.find(needle) != std::string::npos) ++n;
  return n;
}

int LogCapture::ErrorCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const LogRecord& r : records_)
    if (r.severity == LogSeverity::Error) ++n;
  return n;
}

}  // namespace fp
