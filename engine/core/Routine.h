#pragma once
// Routines: C++20 coroutines that run across frames on a behaviour.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSecondsRealtime{0.5f}; }
//   }
//   StartCoroutine("Blink", Blink());
//
// Waits: NextFrame, WaitFrames, WaitForSeconds (game time, stops while the time
// scale is 0), WaitForSecondsRealtime, WaitUntil, WaitWhile, WaitForEndOfFrame, an
// AsyncOperation, and another Routine (runs nested; the caller resumes when it ends).
// A wait never resumes in the frame it began, except WaitForEndOfFrame, which
// resumes at the end of the current frame. Per frame, routines resume after
// Update (end-of-frame waits after rendering), in the order they were started.

#include "engine/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace fp {

struct RoutineEntry;

// Handle to a started routine, for StopCoroutine. Null when starting was refused.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Coroutine, Coroutine) = default;
};

enum class WaitKind : uint8_t { None, Frames, GameTime, RealTime, Until, While, EndOfFrame, Async };

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;          // the top-level routine this frame belongs to
    std::coroutine_handle<> continuation;  // the awaiting routine when nested
    int awaitFrame = 0;                     // frame in which the caller began awaiting
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// The awaitables. Each records what its routine waits for in the routine's entry.
namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> pred = {},
               AsyncOperation op = {});
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Frames, 1); }
  void await_resume() const noexcept {}
};

struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Frames, frames < 1 ? 1 : frames); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::GameTime, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Until, 0, predicate); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::While, 0, predicate); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

struct AsyncAwaiter {
  AsyncOperation op;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Async, 0, {}, op); }
  void await_resume() const noexcept {}
};
inline AsyncAwaiter operator co_await(AsyncOperation op) { return AsyncAwaiter{std::move(op)}; }

}  // namespace fp
