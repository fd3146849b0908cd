/*
 * Decides when game code runs: waking, starting, per-frame calls, messages and destruction. Sync
 * compares a component's state with its object's activity and its own flag, calls Awake, OnEnable
 * or OnDisable as needed, and keeps the phase lists that Run walks; a behaviour enters the frame
 * phases only after FlushStarts has called its Start. Hooks may destroy or disable anything, so
 * loops that call them hold ids and resolve each one just before use. Destroy requests wait in a
 * queue until ProcessDestroys. Exceptions from hooks are caught and logged, with repeats thinned
 * out.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <algorithm>

namespace fp {

// ---- PhaseList ---------------------------------------------------------------

void PhaseList::Add(Behaviour* b) {
  // The slot holds the behaviour's place in this list: -1 for none, 0 and up for an index in
  // entries_, -2 and down for one in pending_. Adding twice is therefore harmless.
  if (b->phaseSlot_[slot_] != -1) return;
  if (iterating_ > 0) {
    // Inserting now would shift entries under the running walk. Pending index 3 is stored as -5,
    // and Remove gets it back as -2 - (-5) = 3.
    b->phaseSlot_[slot_] = -2 - static_cast<int32_t>(pending_.size());
    pending_.push_back(b);
    return;
  }
  Insert(b);
}

void PhaseList::Insert(Behaviour* b) {
  // Order and sequence are copied into the entry, so a hole left by Remove still compares
  // correctly in the binary search.
  Entry e{b, b->GetType().executionOrder, b->sequence_};
  auto less = [](const Entry& x, const Entry& y) { return x.order != y.order ? x.order < y.order : x.seq < y.seq; };
  size_t pos = entries_.size();
  if (!entries_.empty() && less(e, entries_.back()))
    pos = static_cast<size_t>(std::upper_bound(entries_.begin(), entries_.end(), e, less) - entries_.begin());
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos), e);
  // Everything from the insertion point on has moved by one, so the stored slots must follow or
  // Remove would clear the wrong entry.
  for (size_t i = pos; i < entries_.size(); ++i)
    if (entries_[i].b) entries_[i].b->phaseSlot_[slot_] = static_cast<int32_t>(i);
}

void PhaseList::Remove(Behaviour* b) {
  int32_t s = b->phaseSlot_[slot_];
  if (s == -1) return;
  if (s >= 0) {
    // Only blanked, not erased, so a walk in progress keeps its indices.
    entries_[static_cast<size_t>(s)].b = nullptr;
    ++holes_;
  } else {
    pending_[static_cast<size_t>(-2 - s)] = nullptr;
  }
  b->phaseSlot_[slot_] = -1;
  // Waits until holes pass about a quarter of the list: 100 entries compact at the 30th hole (120
  // > 116). A list of five or fewer never reaches the limit.
  if (iterating_ == 0 && holes_ * 4 > entries_.size() + 16) Compact();
}

void PhaseList::MergePending() {
  if (pending_.empty() || iterating_ > 0) return;
  std::vector<Behaviour*> p;
  // Taken out whole before inserting; behaviours removed while pending have left a null behind and
  // are skipped.
  p.swap(pending_);
  for (Behaviour* b : p)
    if (b) {
      b->phaseSlot_[slot_] = -1;
      Insert(b);
    }
}

void PhaseList::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    if (!entries_[r].b) continue;
    entries_[w] = entries_[r];
    entries_[w].b->phaseSlot_[slot_] = static_cast<int32_t>(w);
    ++w;
  }
  entries_.resize(w);
  holes_ = 0;
}

// ---- Lifecycle -----------------------------------------------------------------

Lifecycle::Lifecycle(Engine& engine) : engine_(engine) {}
Lifecycle::~Lifecycle() = default;

uint64_t Lifecycle::RepeatCount(const std::string& key) {
  auto it = repeats_.find(key);
  if (it != repeats_.end()) return ++it->second;
  // Once the table is full, new keys are not stored and give 1 each time, so their errors are
  // logged at every occurrence. Keys already stored go on counting.
  if (repeats_.size() < kMaxRepeatKeys) repeats_.emplace(key, 1);
  return 1;
}

// Call only from inside a catch block: the bare throw below rethrows the exception being handled
// to read its text, and with none in flight it would end the process.
void Lifecycle::ReportException(const Object* target, std::string_view type, std::string_view call) {
  const std::string name = target ? target->name() : std::string("?");
  std::string what;
  bool known = true;
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    known = false;
  }
  uint64_t n = 1;
  if (Engine* engine = Engine::CurrentOrNull())
    n = engine->lifecycle().RepeatCount(
        fmt::format("{}:{}|{}|{}|{}|{}", target ? target->id().index : 0, target ? target->id().serial : 0, type,
                    call, known, what));
  // Log the first report, then only at each power of ten.
  uint64_t p = 1;
  while (p < n && p <= UINT64_MAX / 10) p *= 10;
  // p is the smallest power of ten not below n: report 10 gives 10 and is logged, while report 25
  // gives 100 and is dropped.
  if (p != n) return;
  std::string head = known ? fmt::format("Exception in {}.{} on \"{}\"", type, call, name)
                           : fmt::format("Unknown exception in {}.{} on \"{}\"", type, call, name);
  std::string tail = known ? ": " + what : std::string();
  if (n == 1)
    Log::Error("[ERROR] [ENGINE] {}{}", head, tail);
  else
    Log::Error("[ERROR] [ENGINE] {} repeated {} times{}", head, n, tail);
}

void Lifecycle::Guard(const Object* obj, std::string_view call, const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    ReportException(obj, obj ? obj->GetType().name : "?", call);
  }
}

namespace {
Behaviour* AsBehaviour(Component* c) { return c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }

// The object a component's messages name: its game object.
const Object* Owner(const Component* c) {
  return c->gameObject() ? static_cast<const Object*>(c->gameObject()) : c;
}

// Calls one lifecycle hook of `c`; the message text is only built when it throws.
template <class F>
void Call(const Component* c, const char* call, F&& f) {
  try {
    f();
  } catch (...) {
    Lifecycle::ReportException(Owner(c), c->GetType().name, call);
  }
}
}  // namespace

// Brings one component's state in line with its object's activity and its flag.
void Lifecycle::Sync(Component* c) {
  GameObject* go = c->gameObject_;
  // Templates stop here, so components on a dormant object are never woken.
  if (!go || c->destroying_ || go->dormant_) return;
  ObjectId id = c->id();
  bool active = go->activeInHierarchy_ && !go->destroying_;
  // Awake depends on the object's activity alone, so a disabled component on an active object
  // still gets it. The flag is set first, so a nested Sync cannot call it twice.
  if (active && !c->awoken_) {
    c->awoken_ = true;
    Call(c, "Awake", [&] { c->Awake(); });
    // Awake may have destroyed the component or switched its object off, so both are checked
    // afresh before OnEnable is considered.
    if (engine_.registry().Resolve(id) != c || c->destroying_) return;
    active = go->activeInHierarchy_ && !go->destroying_;
  }
  bool want = active && c->enabled_;
  Behaviour* b = AsBehaviour(c);
  if (want && !c->live_) {
    // Set before the hook: if OnEnable disables its own component, the nested Sync sees it live
    // and calls OnDisable, and the check after the call then keeps it out of the lists.
    c->live_ = true;
    Call(c, "OnEnable", [&] { c->OnEnable(); });
    if (engine_.registry().Resolve(id) != c || !c->live_) return;
    if (b) {
      lists_[int(Phase::All)].Add(b);
      // A behaviour that has had its Start goes straight back to its phases. Otherwise it is
      // queued, and FlushStarts adds it to them after Start.
      if (b->started_) {
        uint32_t flags = b->GetType().callbacks;
        if (flags & kCallsFixedUpdate) lists_[int(Phase::FixedUpdate)].Add(b);
        if (flags & kCallsUpdate) lists_[int(Phase::Update)].Add(b);
        if (flags & kCallsLateUpdate) lists_[int(Phase::LateUpdate)].Add(b);
      } else if (!b->startQueued_) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b->id());
      }
    }
  } else if (!want && c->live_) {
    c->live_ = false;
    // Taken off the lists before OnDisable, so even a phase being walked no longer reaches it.
    if (b)
      for (PhaseList& l : lists_) l.Remove(b);
    Call(c, "OnDisable", [&] { c->OnDisable(); });
  }
}

void Lifecycle::OnComponentAttached(Component* c) {
  if (deferring()) {
    deferred_.push_back(c->id());
    return;
  }
  Sync(c);
}

void Lifecycle::OnEnabledChanged(Component* c) {
  // Only a component still waiting for Awake is put off; one already awake follows its flag at
  // once, even while activation is deferred.
  if (deferring() && !c->awoken_) {
    deferred_.push_back(c->id());
    return;
  }
  Sync(c);
}

void Lifecycle::EndDeferActivation() {
  // Only the outermost end releases the queue. A component queued twice does no harm, because its
  // second Sync finds nothing to change.
  if (--deferDepth_ > 0 || deferred_.empty()) return;
  std::vector<ObjectId> ids;
  ids.swap(deferred_);
  struct Item {
    int order;
    size_t rank;
    Component* c;
  };
  std::vector<Item> items;
  items.reserve(ids.size());
  for (ObjectId id : ids)
    if (Object* o = engine_.registry().Resolve(id)) {
      auto* c = static_cast<Component*>(o);
      items.push_back({c->GetType().executionOrder, items.size(), c});
    }
  // Execution order first; within one order, the order things were made in.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  // Reduced to ids before any hook runs, since an Awake may destroy a component further down the
  // list.
  std::vector<ObjectId> sorted;
  sorted.reserve(items.size());
  for (const Item& i : items) sorted.push_back(i.c->id());
  for (ObjectId id : sorted)
    if (Component* c = static_cast<Component*>(engine_.registry().Resolve(id))) Sync(c);
}

std::vector<ObjectId> Lifecycle::SortedComponents(const std::vector<GameObject*>& objects, bool liveOnly,
                                                  bool awokenOnly) {
  struct Item {
    int order;
    uint64_t seq;
    size_t rank;
    ObjectId id;
  };
  std::vector<Item> items;
  size_t rank = 0;
  for (GameObject* go : objects)
    for (Component* c : go->components_) {
      // The Transform has no hooks to call.
      if (c == go->transform_) continue;
      if (liveOnly && !c->live_) continue;
      if (awokenOnly && !c->awoken_) continue;
      items.push_back({c->GetType().executionOrder, c->sequence_, rank++, c->id()});
    }
  // Execution order first; within one order, hierarchy order (objects as given,
  // components as attached).
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  std::vector<ObjectId> out;
  out.reserve(items.size());
  for (const Item& i : items) out.push_back(i.id);
  return out;
}

void Lifecycle::OnActivityChanged(const std::vector<GameObject*>& objects, bool nowActive) {
  if (deferring()) {
    for (GameObject* go : objects)
      for (Component* c : go->components_)
        if (c != go->transform_) deferred_.push_back(c->id());
    // Activation waits for the end of the deferral, but deactivation goes on below, so components
    // already live get their OnDisable now.
    if (nowActive) return;
  }
  if (!nowActive) {
    // Routines end before any OnDisable in the batch runs.
    for (GameObject* go : objects)
      for (Component* c : go->components_)
        if (Behaviour* b = AsBehaviour(c)) engine_.routines().StopAll(b);
  }
  // When switching off, only live components matter; when switching on, all are passed and Sync
  // decides which to wake.
  for (ObjectId id : SortedComponents(objects, !nowActive, false))
    if (Component* c = static_cast<Component*>(engine_.registry().Resolve(id))) Sync(c);
}

void Lifecycle::FlushStarts() {
  // Behaviours enabled by a Start wait for the next flush.
  if (!pendingStarts_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingStarts_);
    struct Item {
      int order;
      uint64_t seq;
      Behaviour* b;
    };
    std::vector<Item> items;
    for (ObjectId id : batch)
      if (Object* o = engine_.registry().Resolve(id)) {
        Behaviour* b = static_cast<Behaviour*>(o);
        // Cleared for the whole batch before any Start runs, so a behaviour that an earlier Start
        // switches off can be queued again at its next enable.
        b->startQueued_ = false;
        items.push_back({b->GetType().executionOrder, b->sequence_, b});
      }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    std::vector<ObjectId> ids;
    for (const Item& i : items) ids.push_back(i.b->id());
    for (ObjectId id : ids) {
      Behaviour* b = static_cast<Behaviour*>(engine_.registry().Resolve(id));
      if (!b || !b->live_ || b->started_) continue;  // disabled since: Start waits for the next enable
      b->started_ = true;
      Call(b, "Start", [&] { b->Start(); });
      // Start may have destroyed or disabled it. If disabled, started_ stays set, and Sync puts it
      // into its phases at the next enable.
      if (engine_.registry().Resolve(id) != b || !b->live_) continue;
      uint32_t flags = b->GetType().callbacks;
      if (flags & kCallsFixedUpdate) lists_[int(Phase::FixedUpdate)].Add(b);
      if (flags & kCallsUpdate) lists_[int(Phase::Update)].Add(b);
      if (flags & kCallsLateUpdate) lists_[int(Phase::LateUpdate)].Add(b);
    }
  }
}

void Lifecycle::Run(Phase phase) {
  // Indexed by the value of Phase, so the names must keep the order of that enum.
  static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate", "?"};
  const char* name = kNames[int(phase)];
  lists_[int(phase)].ForEach([&](Behaviour* b) {
    try {
      switch (phase) {
        case Phase::FixedUpdate: b->FixedUpdate(); break;
        case Phase::Update: b->Update(); break;
        case Phase::LateUpdate: b->LateUpdate(); break;
        case Phase::All: break;
      }
    } catch (...) {
      // Caught for each behaviour, so one that throws does not stop the rest of the phase and is
      // called again in the next one.
      ReportException(Owner(b), b->GetType().name, name);
    }
  });
}

void Lifecycle::Broadcast(const char* call, const std::function<void(Behaviour*)>& f) {
  // The All list also holds live behaviours whose Start is still to come, so these get the message
  // too.
  lists_[int(Phase::All)].ForEach(
      [&](Behaviour* b) { Call(b, call, [&] { f(b); }); });
}

void Lifecycle::BroadcastPause(bool paused) {
  Broadcast("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Lifecycle::BroadcastFocus(bool focused) {
  Broadcast("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Lifecycle::BroadcastQuit() {
  Broadcast("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

void Lifecycle::SendTrigger(GameObject* target, Collider* other, Contact contact) {
  if (!target) return;
  static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  // Ids are gathered first because a handler may add or remove components on the target. One
  // disabled or destroyed by an earlier handler is skipped below.
  std::vector<ObjectId> ids;
  for (Component* c : target->components_)
    if (c->live_ && AsBehaviour(c)) ids.push_back(c->id());
  for (ObjectId id : ids) {
    Behaviour* b = static_cast<Behaviour*>(engine_.registry().Resolve(id));
    if (!b || !b->live_) continue;
    Call(b, kNames[int(contact)], [&] {
      switch (contact) {
        case Contact::Enter: b->OnTriggerEnter(other); break;
        case Contact::Stay: b->OnTriggerStay(other); break;
        case Contact::Exit: b->OnTriggerExit(other); break;
      }
    });
  }
}

// ---- Destruction ---------------------------------------------------------------

void Lifecycle::RequestDestroy(Object* obj, float delaySeconds) {
  if (!obj || obj->destroyPending_) return;
  // An immediate request blocks later ones. A delayed one leaves the flag clear, so the object can
  // still be destroyed sooner; the late entry then no longer resolves and is passed over.
  if (delaySeconds <= 0) obj->destroyPending_ = true;
  // Due in scaled game time: at time 10 a delay of 2.5 falls due at 12.5, and a timeScale of 0
  // holds it back.
  destroys_.push_back({obj->id(), engine_.time().time + std::max(0.0f, delaySeconds)});
}

void Lifecycle::CollectHierarchy(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform_->children_) CollectHierarchy(c->gameObject(), out);
}

void Lifecycle::DestroyGameObjects(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> objects;
  std::vector<GameObject*> tops;
  for (GameObject* go : roots) {
    if (go->destroying_) continue;
    tops.push_back(go);
    CollectHierarchy(go, objects);
  }
  if (tops.empty()) return;
  for (GameObject* g : objects) {
    // Marked on every object before the first hook, so the look-ups no longer return them and Sync
    // wakes nothing on them.
    g->destroying_ = true;
    for (Component* c : g->components_)
      if (Behaviour* b = AsBehaviour(c)) engine_.routines().StopAll(b);
  }
  // OnDisable for what is live, then OnDestroy for what was awoken, each batch in
  // execution order across every object being destroyed.
  for (ObjectId id : SortedComponents(objects, true, false))
    if (Component* c = static_cast<Component*>(engine_.registry().Resolve(id))) {
      c->live_ = false;
      if (Behaviour* b = AsBehaviour(c))
        for (PhaseList& l : lists_) l.Remove(b);
      Call(c, "OnDisable", [&] { c->OnDisable(); });
    }
  for (ObjectId id : SortedComponents(objects, false, true))
    if (Component* c = static_cast<Component*>(engine_.registry().Resolve(id))) {
      // Set before the hook, so GetComponent no longer finds this component, while those later in
      // the order can still be reached.
      c->destroying_ = true;
      Call(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  // Detach each subtree from its parent or scene: one pass per parent or scene, so
  // unloading a scene or clearing many objects at once stays linear.
  std::vector<Transform*> parents;
  std::vector<int> sceneHandles;
  for (GameObject* go : tops) {
    Transform* t = go->transform_;
    if (t->parent_) {
      if (std::find(parents.begin(), parents.end(), t->parent_) == parents.end()) parents.push_back(t->parent_);
    } else if (std::find(sceneHandles.begin(), sceneHandles.end(), go->sceneHandle_) == sceneHandles.end()) {
      sceneHandles.push_back(go->sceneHandle_);
    }
  }
  auto dying = [](Transform* t) { return t->gameObject()->destroying_; };
  // The dying predicate clears all of a parent's doomed children in one sweep. Links inside a
  // dying subtree are left as they are.
  for (Transform* p : parents)
    if (IsAlive(p)) std::erase_if(p->children_, dying);
  for (int h : sceneHandles)
    if (SceneData* d = engine_.scenes().Data(h)) std::erase_if(d->roots, dying);
  for (GameObject* go : tops) go->transform_->parent_ = nullptr;
  for (GameObject* g : objects) {
    for (Component* c : g->components_) {
      // Covers the components the hooks passed over, such as the Transform and those never awoken,
      // and takes off the lists whatever a hook may have put back.
      c->destroying_ = true;
      if (Behaviour* b = AsBehaviour(c))
        for (PhaseList& l : lists_) l.Remove(b);
      engine_.registry().Unlink(c);
    }
    engine_.registry().Unlink(g);
  }
}

void Lifecycle::DestroyComponent(Component* c) {
  if (c->destroying_) return;
  GameObject* go = c->gameObject_;
  if (go && c == go->transform_) {
    Log::Error("[ERROR] [ENGINE] Destroying the Transform of \"{}\" is not allowed; destroy the game object instead",
               go->name());
    return;
  }
  if (Behaviour* b = AsBehaviour(c)) engine_.routines().StopAll(b);
  ObjectId id = c->id();
  if (c->live_) {
    c->live_ = false;
    if (Behaviour* b = AsBehaviour(c))
      for (PhaseList& l : lists_) l.Remove(b);
    Call(c, "OnDisable", [&] { c->OnDisable(); });
  }
  // OnDisable may itself have destroyed this component, in which case the nested call has finished
  // the work. Without this check OnDestroy could run twice.
  if (engine_.registry().Resolve(id) != c) return;
  c->destroying_ = true;
  // A component that never had Awake gets no OnDestroy.
  if (c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
  if (go) std::erase(go->components_, c);
  engine_.registry().Unlink(c);
}

void Lifecycle::DestroyNow(Object* obj) {
  // Destroying an object twice is harmless while its memory is still held, but the id is read from
  // the object itself, so a pointer to freed memory must not be passed.
  if (!obj || engine_.registry().Resolve(obj->id()) != obj) return;
  obj->destroyPending_ = true;
  if (auto* go = dynamic_cast<GameObject*>(obj))
    DestroyGameObjects({go});
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponent(c);
  else {
    Guard(obj, "OnDestroy", [&] { obj->OnTeardown(); });
    engine_.registry().Unlink(obj);
  }
}

void Lifecycle::ProcessDestroys() {
  // A destroy requested from an OnDestroy joins this pass; bounded in case game
  // code keeps requesting more.
  for (int round = 0; round < 64 && !destroys_.empty(); ++round) {
    double now = engine_.time().time;
    std::vector<DeferredDestroy> due, later;
    for (const DeferredDestroy& d : destroys_) (d.due <= now + 1e-9 ? due : later).push_back(d);
    if (due.empty()) break;
    // Swapped before any hook runs, so new requests land in the live queue and the next round
    // picks them up. After 64 rounds the rest wait for the next call.
    destroys_.swap(later);
    // Game objects due together go as one batch; components and assets one by one.
    std::vector<GameObject*> objects;
    for (const DeferredDestroy& d : due)
      if (Object* o = engine_.registry().Resolve(d.id)) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
          // A delayed request left this clear; setting it makes requests from the object's own
          // hooks drop out.
          go->destroyPending_ = true;
          objects.push_back(go);
        } else {
          DestroyNow(o);
        }
      }
    DestroyGameObjects(objects);
  }
  // Runs even when nothing was due, because DestroyNow may have unlinked objects since the last
  // pass.
  engine_.registry().ReleaseUnlinked();
}

}  // namespace fp
