/*
 * Runs coroutines across frames, with one heap-allocated entry for each started routine. Start
 * runs the first stretch at once; when the coroutine awaits, SuspendOn records the wait and the
 * frame to resume in its entry. Each Resume pass asks Ready about the waiting entries and Run
 * continues those that are due. Nested routines share the entry of their top-level routine.
 * Stopping or finishing marks an entry, and Compact frees it later, once no pass is walking the
 * list.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace fp {

namespace detail {

void SuspendOn(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> pred, AsyncOperation op) {
  RoutineEntry* e = h.promise().entry;
  Engine& engine = Engine::Current();
  const TimeState& t = engine.time();
  // The innermost suspended frame, which may be a nested routine, so Run continues there and not
  // at the top.
  e->resumePoint = h;
  e->kind = kind;
  // Ready needs a later frame than this one, so even a zero-second wait lasts until the next
  // frame.
  e->waitFrame = t.frameCount;
  e->predicate = std::move(pred);
  e->op = std::move(op);
  switch (kind) {
    case WaitKind::Frames: e->framesLeft = static_cast<int>(amount); break;
    case WaitKind::GameTime: e->until = t.time + amount; break;
    case WaitKind::RealTime: e->until = t.realtimeSinceStartup + amount; break;
    case WaitKind::EndOfFrame:
      // The one wait that finishes in the frame it began: at that frame's end,
      // unless it began during the end-of-frame pass itself.
      e->waitFrame = engine.routines().inEndOfFramePass() ? t.frameCount : t.frameCount - 1;
      break;
    default: break;
  }
}

}  // namespace detail

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
  promise_type& p = child.promise();
  // Sharing the parent's entry lets waits inside the child suspend the whole chain as one routine.
  p.entry = parent.promise().entry;
  p.continuation = parent;
  p.awaitFrame = Engine::Current().time().frameCount;
  return child;  // run the child now, up to its first wait
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (!p.continuation) return std::noop_coroutine();  // top level: the scheduler sees done()
  RoutineEntry* e = p.entry;
  if (e && e->stopped) return std::noop_coroutine();  // the scheduler tears the chain down
  int frame = Engine::Current().time().frameCount;
  if (frame == p.awaitFrame) {
    // Finished without waiting: the caller's wait began this frame, so it resumes
    // on the next one, not now.
    e->resumePoint = p.continuation;
    e->kind = WaitKind::Frames;
    e->framesLeft = 1;
    e->waitFrame = frame;
    return std::noop_coroutine();
  }
  // The child waited at least one frame, so the caller continues straight away, within the same
  // Run.
  return p.continuation;
}

RoutineScheduler::~RoutineScheduler() {
  // Destroying the top frame also frees nested ones, because the awaiter kept in a parent's frame
  // destroys its child.
  for (auto& e : entries_)
    if (e->top) e->top.destroy();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine) {
  // A refused routine has run none of its body, as it is created suspended; its frame is freed
  // with the parameter.
  if (!routine) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Error("[ERROR] [ENGINE] Routine \"{}\" couldn't be started because the game object \"{}\" is inactive",
               name, owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?"));
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry* e = entry.get();
  e->id = nextId_++;
  e->owner = owner->id();
  e->ownerPtr = owner;
  e->name = std::move(name);
  e->top = routine.Release();
  e->top.promise().entry = e;
  e->resumePoint = e->top;
  e->kind = WaitKind::None;
  entries_.push_back(std::move(entry));
  owner->routines_.push_back(e);
  Coroutine handle{e->id};
  // Runs up to the first wait before Start returns, so a short routine may already be finished
  // when the caller gets its handle.
  Run(*e);
  if (passDepth_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Run(RoutineEntry& e) {
  // Runs nest when a routine starts another, so the outer one is put back afterwards.
  RoutineEntry* previous = current_;
  current_ = &e;
  e.running = true;
  e.kind = WaitKind::None;
  std::coroutine_handle<> h = e.resumePoint;
  h.resume();
  e.running = false;
  current_ = previous;
  // Only the top frame is checked: an error in a nested routine is rethrown in its caller's
  // co_await, and reaches this point if nobody on the way catches it.
  if (e.top.done()) {
    if (e.top.promise().error) {
      try {
        std::rethrow_exception(e.top.promise().error);
      } catch (const std::exception& ex) {
        Log::Error("[ERROR] [ENGINE] Exception in routine \"{}\" of {}: {}", e.name,
                   e.ownerPtr ? std::string(e.ownerPtr->GetType().name) : "?", ex.what());
      } catch (...) {
        Log::Error("[ERROR] [ENGINE] Unknown exception in routine \"{}\"", e.name);
      }
    }
    e.finished = true;
  }
  if (e.finished || e.stopped) {
    Detach(e);
    needsCompact_ = true;
  }
}

bool RoutineScheduler::Ready(RoutineEntry& e, bool endOfFrame) {
  const TimeState& t = engine_.time();
  if (e.kind == WaitKind::EndOfFrame) return endOfFrame && t.frameCount > e.waitFrame;
  if (endOfFrame) return false;
  if (t.frameCount <= e.waitFrame) return false;  // never in the frame the wait began
  switch (e.kind) {
    case WaitKind::None: return true;
    // Counts down as a side effect, so ask once per pass: WaitFrames{3} begun in frame 10 goes to
    // 2, 1 and 0 in frames 11, 12 and 13, and resumes in 13.
    case WaitKind::Frames: return --e.framesLeft <= 0;
    case WaitKind::GameTime: return t.time >= e.until;
    case WaitKind::RealTime: return t.realtimeSinceStartup >= e.until;
    case WaitKind::Async: return e.op.isDone();
    case WaitKind::Until:
    case WaitKind::While: {
      bool value = false;
      try {
        value = e.predicate ? e.predicate() : true;
      } catch (const std::exception& ex) {
        Log::Error("[ERROR] [ENGINE] Exception in the wait condition of routine \"{}\": {}", e.name, ex.what());
        MarkStopped(e);
        return false;
      }
      return e.kind == WaitKind::Until ? value : !value;
    }
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
  // While the depth is above zero Compact is held back, so indices below n stay valid even if
  // routines stop each other.
  ++passDepth_;
  inEndOfFramePass_ = endOfFrame;
  // Routines started during this pass are appended and skipped: they ran already.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // Refers to the entry itself, not the vector's element, so it survives a reallocation when Run
    // starts new routines.
    RoutineEntry& e = *entries_[i];
    if (e.finished || e.stopped || e.running) continue;
    if (!Ready(e, endOfFrame)) continue;
    Run(e);
  }
  inEndOfFramePass_ = false;
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::MarkStopped(RoutineEntry& e) {
  if (e.stopped || e.finished) return;
  e.stopped = true;
  needsCompact_ = true;
  // A running routine can't be torn down under its own feet: it goes on to its next suspension,
  // where Run sees the flag and detaches it.
  if (!e.running) Detach(e);
}

void RoutineScheduler::Detach(RoutineEntry& e) {
  // The owner may already be gone (its destruction stops its routines first, so a
  // resolved owner is the only one we touch).
  if (e.ownerPtr && engine_.registry().Resolve(e.owner) == e.ownerPtr)
    std::erase(e.ownerPtr->routines_, &e);
  e.ownerPtr = nullptr;
}

void RoutineScheduler::Stop(Behaviour* owner, Coroutine c) {
  if (!owner || !c) return;
  // Walks a copy, since MarkStopped may erase the entry from the owner's list.
  for (RoutineEntry* e : std::vector<RoutineEntry*>(owner->routines_))
    if (e->id == c.id) MarkStopped(*e);
  if (passDepth_ == 0 && !current_) Compact();
}

void RoutineScheduler::Stop(Behaviour* owner, std::string_view name) {
  if (!owner) return;
  // Names need not be unique: every routine of this owner with the name is stopped.
  for (RoutineEntry* e : std::vector<RoutineEntry*>(owner->routines_))
    if (e->name == name) MarkStopped(*e);
  if (passDepth_ == 0 && !current_) Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  if (!owner || owner->routines_.empty()) return;
  for (RoutineEntry* e : std::vector<RoutineEntry*>(owner->routines_)) MarkStopped(*e);
  // Also drops a running entry, which MarkStopped leaves in the list.
  owner->routines_.clear();
  if (passDepth_ == 0 && !current_) Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  // Cleared before frames are destroyed, so a destructor that stops another routine can ask for a
  // new round.
  needsCompact_ = false;
  // Destroying a frame runs destructors of its locals, which may stop or start
  // routines; collect first, then destroy.
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  // Stable, because Resume relies on the entries staying in start order. A stopped entry that is
  // still running is kept, and Run sets needsCompact_ again when it suspends.
  auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const std::unique_ptr<RoutineEntry>& e) {
    return !((e->finished || e->stopped) && !e->running);
  });
  for (auto it = keep; it != entries_.end(); ++it) dead.push_back(std::move(*it));
  entries_.erase(keep, entries_.end());
  for (auto& e : dead)
    if (e->top) e->top.destroy();
}

}  // namespace fp
