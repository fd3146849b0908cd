#pragma once
// A piece of work that finishes on a later frame (scene loads, navigation builds,
// HTTP requests). Copies share one state. Completion is signalled on the main
// thread; routines can co_await it, and `completed` callbacks run at completion.

#include <functional>
#include <memory>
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
  // Main thread only. Later calls do nothing.
  void Complete() {
    if (!state_ || state_->done) return;
    state_->done = true;
    auto callbacks = std::move(state_->completed);
    for (auto& f : callbacks) f();
  }

private:
  struct State {
    bool done = false;
    float progress = 0.0f;
    std::vector<std::function<void()>> completed;
  };
  std::shared_ptr<State> state_;
};

}  // namespace fp
