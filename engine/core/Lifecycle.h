#pragma once
// Drives components through their lifecycle and the per-frame phases.
//
// Order of calls (each batch sorted by the type's execution order, ties in
// creation order):
//   activation (object created active, scene loaded, SetActive(true), re-parented
//   under an active parent): per component Awake (first activation only), then
//   OnEnable if enabled;
//   Start: before the first FixedUpdate or Update the behaviour would receive, at
//   the start of that phase; a behaviour enabled during a phase joins the phases
//   from the next one, so one enabled during Update first updates next frame;
//   deactivation: OnDisable for each live component; routines of every behaviour
//   on the deactivated objects stop;
//   destruction: OnDisable for live components, then OnDestroy for awoken ones,
//   children included; handles read null afterwards.
// Every call is guarded: an exception is logged with the type, call and object,
// and the batch or phase goes on.

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fp {

class Behaviour;
class Component;
class Collider;
class Engine;
class GameObject;

enum class Phase : int { FixedUpdate = 0, Update = 1, LateUpdate = 2, All = 3 };

// Behaviours taking part in one phase, in execution order. Removal leaves a hole;
// additions during a dispatch wait until the next dispatch.
class PhaseList {
public:
  explicit PhaseList(int slot) : slot_(slot) {}
  void Add(Behaviour* b);
  void Remove(Behaviour* b);
  template <class F>
  void ForEach(F&& f) {
    MergePending();
    ++iterating_;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (Behaviour* b = entries_[i].b) f(b);
    --iterating_;
    if (iterating_ == 0 && holes_ * 4 > entries_.size()) Compact();
  }
  size_t size() const { return entries_.size() - holes_ + pending_.size(); }

private:
  struct Entry {
    Behaviour* b;
    int order;
    uint64_t seq;
  };
  void Insert(Behaviour* b);
  void MergePending();
  void Compact();
  int slot_;
  std::vector<Entry> entries_;
  std::vector<Behaviour*> pending_;
  size_t holes_ = 0;
  int iterating_ = 0;
};

class Lifecycle {
public:
  explicit Lifecycle(Engine& engine);
  ~Lifecycle();

  // While a scene (or a copy of a hierarchy) is being built, activation waits.
  // Everything that would have woken meanwhile, in whatever scene, wakes as one
  // batch when the outermost deferral ends.
  void BeginDeferActivation() { ++deferDepth_; }
  void EndDeferActivation();
  bool deferring() const { return deferDepth_ > 0; }

  void OnComponentAttached(Component* c);
  void OnEnabledChanged(Component* c);
  // The objects whose activeInHierarchy just changed, in hierarchy order.
  void OnActivityChanged(const std::vector<GameObject*>& objects, bool nowActive);

  void RequestDestroy(Object* obj, float delaySeconds);
  void DestroyNow(Object* obj);
  // Destroys several hierarchies as one batch (a scene unload).
  void DestroyGameObjects(const std::vector<GameObject*>& roots);
  // Deferred destroys that are due, then release of unlinked memory.
  void ProcessDestroys();

  void FlushStarts();
  void Run(Phase phase);
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();
  // Trigger contacts, to every live behaviour on `target`'s object.
  enum class Contact { Enter, Stay, Exit };
  void SendTrigger(GameObject* target, Collider* other, Contact contact);

  uint64_t NextSequence() { return ++sequence_; }
  size_t count(Phase p) const { return lists_[int(p)].size(); }

  // Runs `f` guarded: an exception is logged with "<Type>.<call> on \"<object>\"".
  static void Guard(const Object* obj, std::string_view call, const std::function<void()>& f);
  // Logs the exception being handled, naming the type, the call and the object.
  // A component that throws the same way every frame is logged once, then as
  // "repeated N times" when N reaches 10, 100, 1000, ... (see RepeatCount).
  static void ReportException(const Object* target, std::string_view type, std::string_view call);

private:
  void Sync(Component* c);
  void Broadcast(const char* call, const std::function<void(Behaviour*)>& f);
  void CollectHierarchy(GameObject* go, std::vector<GameObject*>& out);
  std::vector<ObjectId> SortedComponents(const std::vector<GameObject*>& objects, bool liveOnly, bool awokenOnly);
  void DestroyComponent(Component* c);

  Engine& engine_;
  PhaseList lists_[4] = {PhaseList(0), PhaseList(1), PhaseList(2), PhaseList(3)};
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> deferred_;  // components to bring in line when the deferral ends
  struct DeferredDestroy {
    ObjectId id;
    double due;
  };
  std::vector<DeferredDestroy> destroys_;
  uint64_t sequence_ = 0;
  int deferDepth_ = 0;
  // Times each (object, type, call, message) has been reported: the count of
  // this report. Past kMaxRepeatKeys distinct faults every report is logged.
  uint64_t RepeatCount(const std::string& key);
  static constexpr size_t kMaxRepeatKeys = 4096;
  std::unordered_map<std::string, uint64_t> repeats_;
};

}  // namespace fp
