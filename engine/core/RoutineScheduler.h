#pragma once
// Runs the routines of one context. Entries are kept in start order; a pass resumes
// every entry whose wait is over and that did not begin waiting in this frame.
// Stopping a routine that is executing (it stopped itself, or its owner was
// destroyed from inside it) takes effect at its next suspension.

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace fp {

class Behaviour;
class Engine;

struct RoutineEntry {
  uint64_t id = 0;
  ObjectId owner;
  Behaviour* ownerPtr = nullptr;  // valid while `owner` resolves
  std::string name;
  Routine::Handle top;
  std::coroutine_handle<> resumePoint;  // innermost suspended frame
  WaitKind kind = WaitKind::None;
  int waitFrame = 0;   // frame in which the wait began
  int framesLeft = 0;
  double until = 0;    // game or real time at which a timed wait ends
  std::function<bool()> predicate;
  AsyncOperation op;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

class RoutineScheduler {
public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();

  Coroutine Start(Behaviour* owner, std::string name, Routine routine);
  void Stop(Behaviour* owner, Coroutine c);
  void Stop(Behaviour* owner, std::string_view name);
  void StopAll(Behaviour* owner);

  // Resumes routines whose waits are over: `endOfFrame` selects the pass after rendering.
  void Resume(bool endOfFrame);
  size_t count() const { return entries_.size(); }

  // The entry of the routine that is executing now (null outside routines).
  RoutineEntry* current() const { return current_; }
  Engine& engine() { return engine_; }
  bool inEndOfFramePass() const { return inEndOfFramePass_; }

private:
  bool Ready(RoutineEntry& e, bool endOfFrame);
  void Run(RoutineEntry& e);
  void MarkStopped(RoutineEntry& e);
  void Compact();
  void Detach(RoutineEntry& e);

  Engine& engine_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  RoutineEntry* current_ = nullptr;
  uint64_t nextId_ = 1;
  int passDepth_ = 0;
  bool needsCompact_ = false;
  bool inEndOfFramePass_ = false;
};

}  // namespace fp
