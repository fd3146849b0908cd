// Log sinks across threads: a capture destroyed while a worker logs is never
// written into afterwards, a sink may remove itself, and a sink may log.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace fp {
namespace {

TEST(LogSink, ACaptureDestroyedWhileAWorkerLogsIsNotWrittenIntoAfterwards) {
  const bool echo = true;
  Log::SetStderr(false);
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    while (!stop) Log::Info("[INFO] [TEST] from the worker");
  });
  for (int i = 0; i < 2000; ++i) {
    // A sink whose target dies right after removal: a call still running into
    // it after RemoveSink returned would touch freed memory (ASan, TSan) or
    // flag `dead` here.
    auto target = std::make_shared<std::atomic<int>>(0);
    auto alive = std::make_shared<std::atomic<bool>>(true);
    int h = Log::AddSink([t = target.get(), a = alive.get()](const LogRecord&) {
      if (!*a) std::abort();
      ++*t;
    });
    std::this_thread::yield();
    Log::RemoveSink(h);
    *alive = false;
    target.reset();
    { LogCapture capture; }  // the same through the capture's destructor
  }
  stop = true;
  worker.join();
  Log::SetStderr(echo);
}

TEST(LogSink, ASinkMayRemoveItselfAndMayLog) {
  LogCapture capture;
  int handle = 0;
  int calls = 0;
  handle = Log::AddSink([&](const LogRecord& r) {
    ++calls;
    if (r.text == "[INFO] [TEST] first") Log::Info("[INFO] [TEST] from inside a sink");
    if (r.text == "[INFO] [TEST] last") Log::RemoveSink(handle);  // no deadlock
  });
  Log::Info("[INFO] [TEST] first");
  Log::Info("[INFO] [TEST] last");
  Log::Info("[INFO] [TEST] after");
  EXPECT_EQ(calls, 3);  // first, the one logged inside, last
  EXPECT_TRUE(capture.Contains("from inside a sink"));
  EXPECT_EQ(capture.records().size(), 4u);
}

}  // namespace
}  // namespace fp
