#pragma once
// A piece of work that finishes on a later frame (scene loads, navigation builds,
// HTTP requests). Copies share one state. Completion is signalled on the main
// thread; routines can co_await it, and `completed` callbacks run at completion.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class AsyncOperation {
public:
  AsyncOperation() = default;  // invalid: reads as done
  static AsyncOperation Create() {
    AsyncOperation op;
    op.state_ = std::make_shared<State>();
    return op;
  }

  bool IsValid() const { return static_cast<bool>(state_); }
  bool isDone() const { return !state_ || state_->done; }
  float progress() const { return !state_ ? 1.0f : (state_->done ? 1.0f : state_->progress); }
  void SetProgress(float p) {
    if (state_) state_->progress = p;
  }
  // Runs `f` at completion, or at once when already done.
  void OnCompleted(std::function<void()> f) {
    if (isDone()) {
      f();
      return;
    }
    state_->completed.push_back(std::move(f));
  }
  // Why the work failed or was given up; empty when it succeeded.
  const std::string& error() const {
    static const std::string none;
    return state_ ? state_->error : none;
  }
  // Main thread only. Later calls do nothing. A non-empty `error` marks the
  // work as failed; waiters are resumed all the same.
  void Complete(std::string error = {}) {
    if (!state_ || state_->done) return;
    state_->done = true;
    state_->error = std::move(error);
    auto callbacks = std::move(state_->completed);
    for (auto& f : callbacks) f();
  }

private:
  struct State {
    bool done = false;
    float progress = 0.0f;
    std::string error;
    std::vector<std::function<void()>> completed;
  };
  std::shared_ptr<State> state_;
};

}  // namespace fp
