// Animator playback. Sections:
//   1. playback data (parameters, layers, property slots, queued notices)
//   2. binding: controller defaults, and the clips' properties resolved to slots
//   3. the state machine: advancing layers, exit times, conditions, transitions
//   4. events collected across passes
//   5. evaluating curves with layer and cross-fade weights, writing properties
//   6. dispatching state callbacks and events
//   7. the component's API

#include "engine/animation/Animator.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateBehaviour.h"
#include "engine/animation/CompiledController.h"
#include "engine/animation/NamedEnumRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fp {

FP_NAMED_ENUM_READER(AnimatorUpdateMode,
                     {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}})

bool AnimatorStateInfo::IsName(std::string_view name) const {
  // Either form of the name matches, the short one or the full path.
  const int h = Animator::StringToHash(name);
  return valid && (h == shortNameHash || h == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return valid && Animator::StringToHash(tag) == tagHash; }

// ---- 1. Playback data ------------------------------------------------------------

namespace animator_detail {

enum class SlotKind : uint8_t { Position, Euler, Scale, Active, Float, Frame };

// One animated property of one object, shared by every clip that animates it.
struct Slot {
  // kind, channel, target and property together identify a slot; FindSlot compares exactly these.
  SlotKind kind = SlotKind::Float;
  uint8_t channel = 0;  // x, y, z of transform properties
  int group = -1;       // transform group of transform properties
  Ref<Object> target;   // the Transform, GameObject or Component
  std::string property; // for telling slots apart while binding
  FloatPropertyBinding binding;
  FrameSetter frames;
  // Read when the slot is made, and used as the value underneath the first layer that drives the
  // property.
  float base = 0;  // the value before animation, where known
  bool hasBase = false;
  // Per step.
  float value = 0;
  // Sums for the layer being evaluated: weight times value, and the weights themselves. A
  // layerWeight of 0 also means the slot is not yet in `layerSlots`, so both must return to 0
  // after each layer.
  float layerValue = 0;
  float layerWeight = 0;
  // Set once a layer has produced a result this step. From then on `value`, not `base`, is what
  // higher layers blend over. Apply clears it.
  bool touched = false;
  int frameClip = -1, frameTrack = -1, frameKey = -1;        // chosen this step
  // Compared with the choice above, so that the frame setter runs only when the frame changes.
  int appliedClip = -1, appliedTrack = -1, appliedKey = -1;  // last written
};

// Transform properties are gathered per transform so each is written once.
struct TransformGroup {
  Ref<Transform> transform;
  // Bit 0 is x, bit 1 is y and bit 2 is z; the array index selects position, Euler angles or
  // scale.
  uint8_t mask[3] = {0, 0, 0};  // position, euler, scale channels written this step
  Vector3 v[3];
};

// Both lists run parallel to the clip's own, so an unresolved entry keeps its place as -1 instead
// of being left out.
struct ClipBinding {
  Ref<AnimationClip> clip;
  std::vector<int> curveSlots;  // per curve; -1 when unresolved
  std::vector<int> frameSlots;  // per frame track
};

struct StatePlay {
  int state = -1;
  // Keeps growing over the passes of a looping clip and may go negative when playing backwards;
  // ClipTime folds it into the clip.
  double time = 0;     // seconds of state time
  bool fresh = true;   // started and not yet advanced: its first event window includes its start
};

struct LayerPlay {
  StatePlay current;
  StatePlay next;  // state >= 0 while a transition runs
  // elapsed and duration belong to the running transition, in seconds; both are 0 when none runs.
  float elapsed = 0;
  float duration = 0;
  float weight = 1;
};

// A callback or event waiting for Dispatch. Queueing keeps outside code from running while layers
// advance, and `info` preserves the state's figures from the moment it was queued.
struct Notice {
  enum Kind : uint8_t { Enter, Update, Exit, Event } kind = Enter;
  int layer = 0;
  int state = 0;
  AnimatorStateInfo info;
  AnimationEvent event;
};

// The parameter's type decides which member counts; bools and triggers share `b`.
struct ParamValue {
  float f = 0;
  int i = 0;
  bool b = false;
};

struct TransformProperty {
  std::string_view name;
  SlotKind kind;
  uint8_t channel;
};
constexpr TransformProperty kTransformProperties[] = {
    {"localPosition.x", SlotKind::Position, 0},   {"localPosition.y", SlotKind::Position, 1},
    {"localPosition.z", SlotKind::Position, 2},   {"localEulerAngles.x", SlotKind::Euler, 0},
    {"localEulerAngles.y", SlotKind::Euler, 1},   {"localEulerAngles.z", SlotKind::Euler, 2},
    {"localScale.x", SlotKind::Scale, 0},         {"localScale.y", SlotKind::Scale, 1},
    {"localScale.z", SlotKind::Scale, 2},
};

}  // namespace animator_detail

using namespace animator_detail;

// The running state of one animator, built from its controller's compiled form. Bind fills the
// tables and resolves clip properties to slots. Each Step then advances the layers, which queue
// notices, blends the curves into the slots, writes the slots to their targets, and finally
// delivers the notices. Layer, state, clip and slot numbers are indices into these vectors and
// hold only until the next bind.
struct AnimatorPlayback {
  explicit AnimatorPlayback(Animator* a) : owner(a) {}

  Animator* owner;  // owns this playback
  Ref<AnimatorController> controller;  // the one bound
  // The controller's version at binding time; EnsureBound binds again when it no longer matches.
  uint32_t version = 0;
  // Raised by each Bind, so that Dispatch can tell when a callback has caused one.
  uint32_t bindSerial = 0;
  bool bound = false;
  // Asks for a fresh bind at the next use, even with the same controller.
  bool needsRebind = false;
  bool reportedNoController = false;
  int dispatching = 0;
  std::vector<ParamValue> params;
  std::vector<LayerPlay> layers;
  std::vector<std::vector<int>> stateClip;  // [layer][state] -> index in clips, -1 without a clip
  std::vector<ClipBinding> clips;
  std::vector<Slot> slots;
  std::vector<TransformGroup> groups;
  std::vector<int> layerSlots;    // scratch: slots touched by the layer being evaluated
  std::vector<int> touchedSlots;  // scratch: slots touched this step
  std::vector<Notice> notices;
  std::vector<std::string> reported;  // warnings already given

  // Dereferences the controller, so call it only while bound.
  const CompiledController& cc() const { return controller->compiled(); }

  // ---- 2. Binding ----

  void Unbind() {
    // The indices in these tables mean nothing without the controller, so they all go together.
    // Dispatch sees `bound` turn false and stops.
    bound = false;
    controller = nullptr;
    params.clear();
    layers.clear();
    stateClip.clear();
    clips.clear();
    slots.clear();
    groups.clear();
    notices.clear();
  }

  bool EnsureBound(AnimatorController* c) {
    if (!c) {
      if (bound) Unbind();
      return false;
    }
    // Each use passes through here, which is how a replaced or changed controller takes effect
    // without a separate call.
    if (bound && !needsRebind && controller.get() == c && version == c->version()) return true;
    Bind(c);
    return true;
  }

  void Bind(AnimatorController* c) {
    ++bindSerial;
    // Old notices carry indices into the previous tables, so they are dropped before new ones are
    // queued.
    notices.clear();
    // The controller and the parameters must be in place before the layer loop: Queue reads the
    // compiled states through cc(), and the Info it records reads a state's speed parameter.
    controller = c;
    version = c->version();
    bound = true;
    needsRebind = false;
    const CompiledController& compiled = c->compiled();
    params.assign(compiled.parameters.size(), ParamValue{});
    for (size_t i = 0; i < params.size(); ++i) {
      const CompiledParameter& p = compiled.parameters[i];
      params[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    layers.assign(compiled.layers.size(), LayerPlay{});
    for (size_t li = 0; li < layers.size(); ++li) {
      const CompiledLayer& cl = compiled.layers[li];
      // The first layer is the foundation the others blend over, so its authored weight is
      // ignored.
      layers[li].weight = li == 0 ? 1.0f : cl.weight;
      if (!cl.states.empty()) {
        // Starts at time 0 and fresh, so that an event placed at exactly 0 still fires in the
        // first step.
        layers[li].current = {cl.defaultState, 0, true};
        Queue(Notice::Enter, int(li), layers[li].current);
      }
    }
    ResolveBindings(compiled);
  }

  void ResolveBindings(const CompiledController& compiled) {
    clips.clear();
    slots.clear();
    groups.clear();
    stateClip.assign(compiled.layers.size(), {});
    for (size_t li = 0; li < compiled.layers.size(); ++li) {
      const CompiledLayer& cl = compiled.layers[li];
      stateClip[li].assign(cl.states.size(), -1);
      for (size_t si = 0; si < cl.states.size(); ++si) {
        AnimationClip* clip = cl.states[si].clip.get();
        if (!clip) continue;
        int index = -1;
        // States that play the same clip share one ClipBinding, so its properties are resolved,
        // and any warnings given, once per bind.
        for (size_t k = 0; k < clips.size(); ++k)
          if (clips[k].clip.get() == clip) index = int(k);
        if (index < 0) {
          index = int(clips.size());
          clips.push_back(BindClip(clip));
        }
        stateClip[li][si] = index;
      }
    }
  }

  ClipBinding BindClip(AnimationClip* clip) {
    ClipBinding b;
    b.clip = clip;
    for (const AnimationCurveBinding& c : clip->curves) b.curveSlots.push_back(ResolveCurve(*clip, c));
    for (const AnimationFrameTrack& f : clip->frames) b.frameSlots.push_back(ResolveFrames(*clip, f));
    return b;
  }

  // An unresolved property costs only its own curve or track: the caller returns -1, evaluation
  // skips that entry, and the rest of the clip plays.
  void Unresolved(const AnimationClip& clip, const std::string& path, const std::string& component,
                  const std::string& property, std::string_view why) {
    Log::Warning("[WARN] [ANIMATION] Animator on \"{}\": clip \"{}\" animates {}.{} of \"{}\", but {}; ignored",
                 owner->gameObject()->name(), clip.name(), component.empty() ? "Transform" : component, property,
                 path.empty() ? owner->gameObject()->name() : path, why);
  }

  Transform* FindTarget(const std::string& path) const {
    Transform* root = owner->transform();
    return path.empty() ? root : root->Find(path);
  }

  // Climbs from each component's type to its bases, so a clip may name a base type. The first
  // component that matches wins, in the object's component order.
  static Component* FindComponent(GameObject* go, std::string_view typeName) {
    for (Component* c : go->components())
      for (const TypeInfo* t = &c->GetType(); t; t = t->base)
        if (t->name == typeName) return c;
    return nullptr;
  }

  // Finding the existing slot is what makes blending work: two clips that animate the same
  // property must add into the same slot, not write one after the other.
  int FindSlot(SlotKind kind, uint8_t channel, const Object* target, std::string_view property) const {
    for (size_t i = 0; i < slots.size(); ++i) {
      const Slot& s = slots[i];
      if (s.kind == kind && s.channel == channel && s.target.get() == target && s.property == property) return int(i);
    }
    return -1;
  }

  int AddSlot(Slot s) {
    slots.push_back(std::move(s));
    return int(slots.size()) - 1;
  }

  int TransformSlot(Transform* t, SlotKind kind, uint8_t channel) {
    // Transform slots are told apart by kind and channel, so their property text stays empty, and
    // the search must pass the empty text too.
    if (int found = FindSlot(kind, channel, t, ""); found >= 0) return found;
    Slot s;
    s.kind = kind;
    s.channel = channel;
    s.target = t;
    // Joins the group of this transform if an earlier property made one; otherwise a new group is
    // added below.
    for (size_t g = 0; g < groups.size(); ++g)
      if (groups[g].transform.get() == t) s.group = int(g);
    if (s.group < 0) {
      s.group = int(groups.size());
      groups.push_back({});
      groups.back().transform = t;
    }
    const Vector3 v = kind == SlotKind::Position ? t->localPosition()
                      : kind == SlotKind::Scale  ? t->localScale()
                                                 : t->localEulerAngles();
    // The base is what the object holds at this moment. After a rebind in the middle of playback
    // it is therefore the last animated value, not the one from before the first bind.
    s.base = v[channel];
    s.hasBase = true;
    return AddSlot(std::move(s));
  }

  int ResolveCurve(const AnimationClip& clip, const AnimationCurveBinding& b) {
    Transform* t = FindTarget(b.path);
    if (!t) {
      Unresolved(clip, b.path, b.component, b.property, "there is no object at that path");
      return -1;
    }
    // An empty component name means Transform, whose properties come from the fixed table instead
    // of AnimationBindings.
    if (b.component.empty() || b.component == "Transform") {
      for (const TransformProperty& p : kTransformProperties)
        if (p.name == b.property) return TransformSlot(t, p.kind, p.channel);
      Unresolved(clip, b.path, b.component, b.property, "Transform has no such property");
      return -1;
    }
    if (b.component == "GameObject") {
      if (b.property != "active") {
        Unresolved(clip, b.path, b.component, b.property, "a game object's only animated property is \"active\"");
        return -1;
      }
      GameObject* go = t->gameObject();
      // There is one such property per object, so the game object alone identifies the slot.
      if (int found = FindSlot(SlotKind::Active, 0, go, ""); found >= 0) return found;
      Slot s;
      s.kind = SlotKind::Active;
      s.target = go;
      s.base = go->activeSelf() ? 1.0f : 0.0f;
      s.hasBase = true;
      return AddSlot(std::move(s));
    }
    Component* c = FindComponent(t->gameObject(), b.component);
    if (!c) {
      Unresolved(clip, b.path, b.component, b.property, "the object has no such component");
      return -1;
    }
    // Looks for a shared slot before asking the registry, so the binding is looked up and its
    // getter called once for each component and property.
    if (int found = FindSlot(SlotKind::Float, 0, c, b.property); found >= 0) return found;
    std::optional<FloatPropertyBinding> binding = AnimationBindings::FindFloat(c->GetType(), b.property);
    if (!binding) {
      Unresolved(clip, b.path, b.component, b.property, "no binding is registered for that property");
      return -1;
    }
    Slot s;
    s.kind = SlotKind::Float;
    s.target = c;
    s.property = b.property;
    s.binding = std::move(*binding);
    // The getter is optional. Without it there is no base, and the first layer to drive the slot
    // sets the value outright instead of blending over something.
    if (s.binding.get) {
      s.base = s.binding.get(c);
      s.hasBase = true;
    }
    return AddSlot(std::move(s));
  }

  int ResolveFrames(const AnimationClip& clip, const AnimationFrameTrack& f) {
    Transform* t = FindTarget(f.path);
    // `t` still tells the two failures apart in the warning: no object at the path, or an object
    // without the component.
    Component* c = t ? FindComponent(t->gameObject(), f.component) : nullptr;
    if (!c) {
      Unresolved(clip, f.path, f.component, f.property, t ? "the object has no such component" : "there is no object at that path");
      return -1;
    }
    if (int found = FindSlot(SlotKind::Frame, 0, c, f.property); found >= 0) return found;
    const FrameSetter* setter = AnimationBindings::FindFrames(c->GetType(), f.property);
    if (!setter) {
      Unresolved(clip, f.path, f.component, f.property, "no frame binding is registered for that property");
      return -1;
    }
    Slot s;
    s.kind = SlotKind::Frame;
    s.target = c;
    s.property = f.property;
    // The slot holds its own copy, so registering the name again later leaves this binding as it
    // was until the next bind.
    s.frames = *setter;
    return AddSlot(std::move(s));
  }

  // ---- 3. The state machine ----

  static float StateLength(const CompiledState& st) {
    const AnimationClip* clip = st.clip.get();
    const float l = clip ? clip->length() : 0.0f;
    // A state without a clip, or whose clip has length 0, counts as one second long. Normalized
    // times can then be divided by the length, and exit times and offsets still work for such
    // states.
    return l > 0 ? l : 1.0f;
  }

  float StateSpeed(const CompiledState& st) const {
    // The parameter multiplies the authored speed: speed 2 with a parameter of 0.5 plays at normal
    // rate. A negative product plays backwards.
    return st.speed * (st.speedParameter >= 0 ? params[size_t(st.speedParameter)].f : 1.0f);
  }

  AnimatorStateInfo Info(int li, const StatePlay& sp) const {
    AnimatorStateInfo info;
    const CompiledLayer& cl = cc().layers[size_t(li)];
    // A layer without states has state -1; the caller gets an info with its default fields.
    if (sp.state < 0 || sp.state >= int(cl.states.size())) return info;
    const CompiledState& st = cl.states[size_t(sp.state)];
    const float len = StateLength(st);
    info.valid = true;
    info.fullPathHash = st.fullPathHash;
    info.shortNameHash = st.shortNameHash;
    info.tagHash = st.tagHash;
    info.length = len;
    // Not folded into one pass: 5 seconds into a 2-second state gives 2.5, meaning two full passes
    // and half of the third.
    info.normalizedTime = static_cast<float>(sp.time / len);
    info.speed = st.speed;
    info.speedMultiplier = st.speedParameter >= 0 ? params[size_t(st.speedParameter)].f : 1.0f;
    const AnimationClip* clip = st.clip.get();
    info.loop = clip && clip->isLooping();
    return info;
  }

  void Queue(Notice::Kind kind, int li, const StatePlay& sp) {
    const CompiledState& st = cc().layers[size_t(li)].states[size_t(sp.state)];
    // A state without behaviours has nobody to tell, which keeps the queue short. Events do not
    // pass through here; PushEvent adds them directly.
    if (st.behaviours.empty()) return;
    Notice n;
    n.kind = kind;
    n.layer = li;
    n.state = sp.state;
    n.info = Info(li, sp);
    notices.push_back(std::move(n));
  }

  // Below 1, the exit time is a fraction reached once in every pass; from 1 on,
  // a point after which the transition may start at any time.
  static bool ExitTimeReached(double exitTime, double from, double to, bool fresh) {
    // Times here are in passes of the state. With exit time 0.75, a step from 1.5 to 1.8 gives k =
    // 1 and at = 1.75, so it is reached. The next step, from 1.8, looks for 2.75. When time runs
    // backwards, `at` is never below `from`, so a fractional exit time is not reached.
    if (exitTime >= 1) return to >= exitTime;
    double k = std::ceil(from - exitTime);
    double at = k + exitTime;
    // A point exactly at `from` was already handled by the step that ended there, except for a
    // fresh state, which has had no earlier step.
    if (at < from || (!fresh && at <= from)) at += 1;
    return at <= to;
  }

  bool Holds(const CompiledCondition& c) const {
    const ParamValue& v = params[size_t(c.parameter)];
    // Int parameters are compared with the integer threshold, all others with the float one. If
    // and IfNot read `b`, which covers both bools and triggers.
    const bool isInt = cc().parameters[size_t(c.parameter)].type == AnimatorControllerParameterType::Int;
    switch (c.mode) {
      case AnimatorConditionMode::If: return v.b;
      case AnimatorConditionMode::IfNot: return !v.b;
      case AnimatorConditionMode::Greater: return isInt ? v.i > c.thresholdInt : v.f > c.threshold;
      case AnimatorConditionMode::Less: return isInt ? v.i < c.thresholdInt : v.f < c.threshold;
      case AnimatorConditionMode::Equals: return isInt ? v.i == c.thresholdInt : v.f == c.threshold;
      case AnimatorConditionMode::NotEqual: return isInt ? v.i != c.thresholdInt : v.f != c.threshold;
    }
    return false;
  }

  bool Passes(const CompiledTransition& t, double from, double to, bool fresh) const {
    // The exit time and the conditions must hold in the same step. Below 1, an exit time passed
    // while a condition fails has to wait for the next pass.
    if (t.hasExitTime && !ExitTimeReached(t.exitTime, from, to, fresh)) return false;
    for (const CompiledCondition& c : t.conditions)
      if (!Holds(c)) return false;
    return true;
  }

  // `sp` is the state playing (the destination while a transition runs, when only
  // any-state transitions may interrupt).
  const CompiledTransition* FindTransition(int li, const StatePlay& sp, double prevTime, bool fresh, bool inTransition) const {
    const CompiledLayer& cl = cc().layers[size_t(li)];
    const CompiledState& st = cl.states[size_t(sp.state)];
    const double len = StateLength(st);
    // Exit times are written in passes, so the step's start and end are converted from seconds.
    const double from = prevTime / len, to = sp.time / len;
    // Any-state transitions come before the state's own, and in both lists the first that passes
    // wins, so the order in the controller is the priority.
    for (const CompiledTransition& t : cl.anyStateTransitions) {
      if (t.destination == sp.state && !t.canTransitionToSelf) continue;
      if (Passes(t, from, to, fresh)) return &t;
    }
    if (!inTransition)
      for (const CompiledTransition& t : st.transitions)
        if (Passes(t, from, to, fresh)) return &t;
    return nullptr;
  }

  void FinishTransition(int li) {
    LayerPlay& L = layers[size_t(li)];
    if (L.next.state < 0) return;
    // Queued before `current` is overwritten, as the notice records the time and state of the one
    // being left.
    Queue(Notice::Exit, li, L.current);
    L.current = L.next;
    L.next = StatePlay{};
    L.elapsed = L.duration = 0;
  }

  void StartTransition(int li, const CompiledTransition& t) {
    LayerPlay& L = layers[size_t(li)];
    // Starting the transition consumes its triggers, so one SetTrigger does not start a second
    // transition in a later step.
    for (int p : t.triggers) params[size_t(p)].b = false;
    // An interrupted transition is completed at once: its destination becomes the source of the
    // new one, and the old source gets its exit call. The pose therefore jumps to that destination
    // before the new fade begins.
    if (L.next.state >= 0) FinishTransition(li);
    const CompiledLayer& cl = cc().layers[size_t(li)];
    // Must follow the finish above, which may have changed `current`.
    const float sourceLength = StateLength(cl.states[size_t(L.current.state)]);
    // The offset is a fraction of the destination's length: 0.5 into a 2-second state starts it at
    // 1 second.
    L.next = {t.destination, double(t.offset) * StateLength(cl.states[size_t(t.destination)]), true};
    // The destination is entered as the fade begins and the source is left when it ends, so
    // OnStateEnter of the new state comes before OnStateExit of the old one, even for an immediate
    // switch.
    Queue(Notice::Enter, li, L.next);
    // Without a fixed duration the value counts passes of the source: 0.25 from a 2-second state
    // is a fade of 0.5 seconds.
    L.duration = t.fixedDuration ? t.duration : t.duration * sourceLength;
    L.elapsed = 0;
    // An instant switch ends here, so evaluation in the same step already uses the new state.
    if (L.duration <= 0) FinishTransition(li);
  }

  void AdvanceLayer(int li, float dt) {
    const CompiledLayer& cl = cc().layers[size_t(li)];
    LayerPlay& L = layers[size_t(li)];
    if (L.current.state < 0) return;
    // A layer faded out completely still advances, so it is in the right place when its weight
    // returns, but its events stay silent.
    const bool eventsOn = li == 0 || L.weight > 0;

    // The time before the step, and whether the state was fresh, are saved first: both the event
    // window and the exit-time test need the two ends of the step.
    const double prevCur = L.current.time;
    const bool curFresh = L.current.fresh;
    L.current.time += double(dt) * StateSpeed(cl.states[size_t(L.current.state)]);
    // Runs before any transition is looked for, so events up to the end of this step still fire
    // from a state that is about to be left.
    if (eventsOn) CollectEvents(li, L.current, prevCur, curFresh);
    L.current.fresh = false;

    if (L.next.state >= 0) {
      const double prevNext = L.next.time;
      const bool nextFresh = L.next.fresh;
      L.next.time += double(dt) * StateSpeed(cl.states[size_t(L.next.state)]);
      if (eventsOn) CollectEvents(li, L.next, prevNext, nextFresh);
      L.next.fresh = false;
      // The absolute value lets a fade finish when the animator runs backwards; only the states'
      // own times turn around.
      L.elapsed += std::fabs(dt);
      // An interruption is tested before completion, so it wins when both fall in the same step.
      if (const CompiledTransition* t = FindTransition(li, L.next, prevNext, nextFresh, true))
        StartTransition(li, *t);
      else if (L.elapsed >= L.duration)
        FinishTransition(li);
    } else if (const CompiledTransition* t = FindTransition(li, L.current, prevCur, curFresh, false)) {
      // The destination was given its start time just now and does not advance until the next
      // step.
      StartTransition(li, *t);
    }

    // Queued last, so after a switch the update goes to the new state, behind its enter call.
    // During a fade both states get one.
    Queue(Notice::Update, li, L.current);
    if (L.next.state >= 0) Queue(Notice::Update, li, L.next);
  }

  // ---- 4. Events ----

  // Events whose time falls in (prev, now] of state time (including prev itself
  // for a state that has just started), once for every pass the step covers, in
  // time order. Playing backwards fires none.
  void CollectEvents(int li, const StatePlay& sp, double prev, bool fresh) {
    const CompiledState& st = cc().layers[size_t(li)].states[size_t(sp.state)];
    const AnimationClip* clip = st.clip.get();
    // A step that leaves the time unchanged still passes, so a fresh state fires an event at its
    // start even with a delta of 0.
    if (!clip || clip->events.empty() || sp.time < prev) return;
    const double now = sp.time;
    const auto inWindow = [&](double at) { return (fresh ? at >= prev : at > prev) && at <= now; };
    // Only the notices added by this call are sorted below; the earlier ones keep their places.
    size_t first = notices.size();
    if (!clip->isLooping()) {
      for (const AnimationEvent& e : clip->events)
        if (inWindow(e.time)) PushEvent(li, sp, e, e.time);
      return;
    }
    const double len = StateLength(st);
    constexpr int kMaxPasses = 64;  // a huge step (a paused editor, a speed of 1000) stays bounded
    for (const AnimationEvent& e : clip->events) {
      // k0 is the first pass whose event lies inside the window. With length 1, an event at 0.5
      // and a step from 0.25 to 2.75, k0 is floor(-0.25) + 1 = 0, so it fires at 0.5, 1.5 and 2.5,
      // and 3.5 ends the loop.
      const double k0 = fresh ? std::ceil((prev - e.time) / len) : std::floor((prev - e.time) / len) + 1;
      for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Clamping to 0 keeps events out of passes before the state's time 0.
        const double at = e.time + (std::max(k0, 0.0) + pass) * len;
        if (at > now) break;
        if (inWindow(at)) PushEvent(li, sp, e, at);
      }
    }
    // The loop above lists all passes of one event before the next event, so they are put into
    // time order here. Events at the same moment keep the clip's order.
    std::stable_sort(notices.begin() + long(first), notices.end(),
                     [](const Notice& a, const Notice& b) { return a.info.normalizedTime < b.info.normalizedTime; });
  }

  void PushEvent(int li, const StatePlay& sp, const AnimationEvent& e, double at) {
    Notice n;
    n.kind = Notice::Event;
    n.layer = li;
    n.state = sp.state;
    n.info = Info(li, sp);
    n.info.normalizedTime = static_cast<float>(at / n.info.length);  // when it fell: orders the step's events
    n.event = e;
    notices.push_back(std::move(n));
  }

  // ---- 5. Evaluating and writing ----

  static double ClipTime(double stateTime, float len, bool loop) {
    // Past either end a clip that does not loop holds its first or last pose.
    if (!loop) return std::clamp(stateTime, 0.0, double(len));
    // fmod keeps the sign, so a time of -0.25 in a one-second clip is lifted to 0.75 and backwards
    // play loops as well.
    double t = std::fmod(stateTime, double(len));
    return t < 0 ? t + len : t;
  }

  void EvaluateAndApply() {
    const CompiledController& compiled = cc();
    // Layers are worked from the bottom up. Each one first sums its one or two playing states into
    // the slots, then merges that sum over the result of the layers below. Nothing is written to
    // the objects until Apply, so a property driven by several layers is set once.
    touchedSlots.clear();
    for (size_t li = 0; li < layers.size(); ++li) {
      const LayerPlay& L = layers[li];
      const float layerWeight = li == 0 ? 1.0f : L.weight;
      if (L.current.state < 0 || layerWeight <= 0) continue;
      // Progress of the cross-fade, from 0 at its start to 1; 0.1 seconds into a fade of 0.4 gives
      // the source weight 0.75 and the destination 0.25.
      const float blend = L.next.state >= 0 && L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 0.0f;
      const StatePlay* plays[2] = {&L.current, L.next.state >= 0 ? &L.next : nullptr};
      const float weights[2] = {1 - blend, blend};
      // Frames cannot be mixed, so they come from the heavier state alone; at exactly half it is
      // still the source.
      const int dominant = blend > 0.5f ? 1 : 0;
      layerSlots.clear();
      for (int k = 0; k < 2; ++k) {
        if (!plays[k] || (weights[k] <= 0 && k != dominant)) continue;
        const int ci = stateClip[li][size_t(plays[k]->state)];
        if (ci < 0) continue;
        const ClipBinding& b = clips[size_t(ci)];
        const AnimationClip* clip = b.clip.get();
        if (!clip) continue;
        const CompiledState& st = compiled.layers[li].states[size_t(plays[k]->state)];
        const float t = static_cast<float>(ClipTime(plays[k]->time, StateLength(st), clip->isLooping()));
        // The second bound in the loop covers a clip whose list was shortened in code after it was
        // bound.
        if (weights[k] > 0)
          for (size_t c = 0; c < b.curveSlots.size() && c < clip->curves.size(); ++c) {
            const int si = b.curveSlots[c];
            if (si < 0) continue;
            Slot& s = slots[size_t(si)];
            // The first state to reach the slot in this layer lists it; a second one only adds to
            // the sums.
            if (s.layerWeight == 0) layerSlots.push_back(si);
            s.layerValue += weights[k] * clip->curves[c].curve.Evaluate(t);
            s.layerWeight += weights[k];
          }
        // An upper layer cannot blend its frame in either, so it takes over from half weight on.
        // Layers come in ascending order, so the highest one that qualifies overwrites the choice.
        if (k == dominant && (li == 0 || layerWeight >= 0.5f))
          for (size_t f = 0; f < b.frameSlots.size() && f < clip->frames.size(); ++f) {
            const int si = b.frameSlots[f];
            if (si < 0) continue;
            const int key = clip->frames[f].KeyAt(t);
            // Before the track's first key there is no frame to show, so the slot keeps what it
            // has or what a lower layer chose.
            if (key < 0) continue;
            Slot& s = slots[size_t(si)];
            if (!s.touched) touchedSlots.push_back(si);
            s.touched = true;
            s.frameClip = ci;
            s.frameTrack = int(f);
            s.frameKey = key;
          }
      }
      for (int si : layerSlots) {
        Slot& s = slots[size_t(si)];
        // What lies underneath is the result of the lower layers if there is one, otherwise the
        // base read at binding.
        const bool hasBelow = s.touched || s.hasBase;
        const float below = s.touched ? s.value : s.base;
        // Dividing by the weight gives the full value when only one of two fading states drives
        // the property and nothing lies underneath to fill the rest.
        float v = s.layerValue / s.layerWeight;
        // The share of a state that does not drive the property goes to the value below. With a
        // source curve at 6 and weight 0.75 over a base of 2, v is 4.5 + 0.25 * 2 = 5.
        if (hasBelow && s.layerWeight < 1) v = s.layerValue + (1 - s.layerWeight) * below;
        // Layer weight is applied last: a result of 8 over 4 at weight 0.5 becomes 6.
        s.value = hasBelow ? below + (v - below) * layerWeight : v;
        if (!s.touched) touchedSlots.push_back(si);
        s.touched = true;
        // Leaves the sums empty for the next layer, which may use the same slot.
        s.layerValue = s.layerWeight = 0;
      }
    }
    Apply();
  }

  void Apply() {
    for (int si : touchedSlots) {
      Slot& s = slots[size_t(si)];
      // Cleared even if the target is gone, so the next step starts anew.
      s.touched = false;
      switch (s.kind) {
        case SlotKind::Position:
        case SlotKind::Euler:
        case SlotKind::Scale: {
          TransformGroup& g = groups[size_t(s.group)];
          const int which = s.kind == SlotKind::Position ? 0 : s.kind == SlotKind::Euler ? 1 : 2;
          // Only gathered here; the loop over the groups writes each transform once its channels
          // are complete.
          g.v[which][s.channel] = s.value;
          g.mask[which] |= uint8_t(1u << s.channel);
          break;
        }
        case SlotKind::Active:
          if (auto* go = static_cast<GameObject*>(s.target.get())) {
            // The blended value is a float, so half is the point where the object switches.
            const bool on = s.value >= 0.5f;
            // SetActive is called only for a real change, not in each step.
            if (go->activeSelf() != on) go->SetActive(on);
          }
          break;
        case SlotKind::Float:
          // The target may have been destroyed since binding, in which case the Ref yields null
          // and the write is skipped.
          if (auto* c = static_cast<Component*>(s.target.get())) s.binding.set(c, s.value);
          break;
        case SlotKind::Frame:
          // The clip and track count too, not only the key: key 0 of another clip is a different
          // frame.
          if (s.frameClip != s.appliedClip || s.frameTrack != s.appliedTrack || s.frameKey != s.appliedKey) {
            s.appliedClip = s.frameClip;
            s.appliedTrack = s.frameTrack;
            s.appliedKey = s.frameKey;
            const AnimationClip* clip = clips[size_t(s.frameClip)].clip.get();
            if (auto* c = static_cast<Component*>(s.target.get()); c && clip)
              s.frames(c, clip->frames[size_t(s.frameTrack)], s.frameKey);
          }
          break;
      }
    }
    for (TransformGroup& g : groups) {
      if (!(g.mask[0] | g.mask[1] | g.mask[2])) continue;
      if (Transform* t = g.transform.get()) {
        // Channels that no clip drives are read back from the transform, so changes made to them
        // elsewhere are kept.
        if (g.mask[0]) t->SetLocalPosition(Merge(t->localPosition(), g.v[0], g.mask[0]));
        // A mask of 7 means x, y and z are all animated, so the angles are set as they are and the
        // current rotation need not be read back.
        if (g.mask[1]) t->SetLocalEulerAngles(g.mask[1] == 7 ? g.v[1] : Merge(t->localEulerAngles(), g.v[1], g.mask[1]));
        if (g.mask[2]) t->SetLocalScale(Merge(t->localScale(), g.v[2], g.mask[2]));
      }
      // Channels written in this step must not count as animated in the next.
      g.mask[0] = g.mask[1] = g.mask[2] = 0;
    }
  }

  static Vector3 Merge(Vector3 current, const Vector3& animated, uint8_t mask) {
    // A mask of 5 (bits 0 and 2) replaces x and z and leaves y alone.
    for (int i = 0; i < 3; ++i)
      if (mask & (1u << i)) current[i] = animated[i];
    return current;
  }

  // ---- 6. Dispatching ----

  void Dispatch() {
    if (dispatching || notices.empty()) return;  // a nested step: the outer dispatch delivers
    ++dispatching;
    // Callbacks are outside code: they may destroy the animator, change its controller or rebind
    // it. The serial and the checks at the top of the loop stop the delivery then, since the
    // remaining notices hold indices into the old tables.
    const uint32_t serial = bindSerial;
    size_t i = 0;
    // The size is read again each time round, so notices that a callback queues, for instance by
    // calling Play, are delivered in this same dispatch.
    for (; i < notices.size(); ++i) {
      if (!IsAlive(owner) || !bound || bindSerial != serial) break;
      const Notice n = notices[i];  // a copy: callbacks may queue more
      if (n.kind == Notice::Event)
        FireEvent(n);
      else
        CallBehaviours(n);
    }
    // A rebind during the calls queued its own notices for the next step.
    if (bindSerial == serial) notices.clear();
    --dispatching;
  }

  void CallBehaviours(const Notice& n) {
    // A copy, so the loop does not depend on the controller's tables while a behaviour may replace
    // them.
    const std::vector<Ref<AnimatorStateBehaviour>> behaviours =
        cc().layers[size_t(n.layer)].states[size_t(n.state)].behaviours;
    // Indexed by Notice::Kind, so the order must follow Enter, Update, Exit.
    static constexpr const char* kCalls[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    for (const Ref<AnimatorStateBehaviour>& ref : behaviours) {
      AnimatorStateBehaviour* b = ref.get();
      if (!b) continue;
      try {
        if (n.kind == Notice::Enter)
          b->OnStateEnter(owner, n.info, n.layer);
        else if (n.kind == Notice::Update)
          b->OnStateUpdate(owner, n.info, n.layer);
        else
          b->OnStateExit(owner, n.info, n.layer);
      } catch (...) {
        Lifecycle::ReportException(owner->gameObject(), b->GetType().name, kCalls[n.kind]);
      }
      // Nothing of the playback may be touched once the animator is gone.
      if (!IsAlive(owner)) return;
    }
  }

  static OperationArg ArgumentFor(const OperationInfo& op, const AnimationEvent& e) {
    const std::string& k = op.argumentKind;
    if (k.empty()) return {};
    if (k == "float") return e.floatArgument;
    if (k == "int") return e.intArgument;
    if (k == "bool") return e.intArgument != 0;
    if (k == "string") return e.stringArgument;
    // An operation that takes any kind gets the first argument that was filled in: the text, then
    // a float other than 0, then the int, even if that is 0.
    if (k == "any") {
      if (!e.stringArgument.empty()) return e.stringArgument;
      if (e.floatArgument != 0) return e.floatArgument;
      return e.intArgument;
    }
    return Ref<Object>();  // an object argument: events carry none
  }

  void FireEvent(const Notice& n) {
    GameObject* go = owner->gameObject();
    // A copied list of references: an operation may add or remove components, and one destroyed on
    // the way comes out null and is skipped.
    std::vector<Ref<Component>> receivers(go->components().begin(), go->components().end());
    int found = 0;
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.get();
      if (!c) continue;
      const TypeDescriptor* d = TypeRegistry::Get().Of(c);
      const OperationInfo* op = d ? d->FindOperation(n.event.operation) : nullptr;
      if (!op) continue;
      // Counted before the call, so a receiver that throws still counts as one and the warning
      // below stays away.
      ++found;
      try {
        op->invoke(c, ArgumentFor(*op, n.event));
      } catch (...) {
        Lifecycle::ReportException(go, c->GetType().name, n.event.operation);
      }
      if (!IsAlive(owner)) return;
    }
    if (found == 0) {
      const AnimationClip* clip = nullptr;
      const int ci = stateClip[size_t(n.layer)][size_t(n.state)];
      if (ci >= 0) clip = clips[size_t(ci)].clip.get();
      Log::Warning("[WARN] [ANIMATION] Animation event \"{}\" of clip \"{}\" on \"{}\" has no receiver: no component of the object has that operation",
                   n.event.operation, clip ? clip->name() : std::string("?"), go->name());
    }
  }

  // ---- The step ----

  void Step(float dt) {
    // All layers advance before anything is evaluated, and callbacks come last, so they find the
    // object in this step's pose and cannot disturb the advance.
    for (size_t li = 0; li < layers.size(); ++li) AdvanceLayer(int(li), dt);
    EvaluateAndApply();
    Dispatch();
  }

  // ---- Warnings once per animator and subject ----

  bool FirstTime(std::string key) {
    // A linear search is enough, as the list grows only with distinct warnings.
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) return false;
    reported.push_back(std::move(key));
    return true;
  }
};

// ---- 7. The component ------------------------------------------------------------

namespace {

enum class Want { Float, Int, Bool, Trigger };

const char* TypeWord(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

const char* WantWord(Want w) {
  switch (w) {
    case Want::Float: return "float";
    case Want::Int: return "int";
    case Want::Bool: return "bool";
    case Want::Trigger: return "trigger";
  }
  return "?";
}

// The bool functions accept triggers as well, because both live in the same member; the trigger
// functions accept nothing but triggers.
bool Fits(AnimatorControllerParameterType t, Want w) {
  using T = AnimatorControllerParameterType;
  switch (w) {
    case Want::Float: return t == T::Float;
    case Want::Int: return t == T::Int;
    case Want::Bool: return t == T::Bool || t == T::Trigger;
    case Want::Trigger: return t == T::Trigger;
  }
  return false;
}

// The value of a parameter, or null after a warning given once per animator and name.
ParamValue* FindParam(const Animator& a, AnimatorPlayback* p, int hash, std::string_view name, Want want) {
  if (!p) return nullptr;  // no controller (Bound has said so)
  const std::string& object = a.gameObject()->name();
  const CompiledController& cc = p->cc();
  const int i = cc.FindParameter(hash);
  if (i < 0) {
    // Calls made by hash have no name to show, so the number stands in for it, both in the message
    // and in the key that limits the warning to once.
    const std::string subject = name.empty() ? "hash " + std::to_string(hash) : "\"" + std::string(name) + "\"";
    if (p->FirstTime("parameter " + subject))
      Log::Warning("[WARN] [ANIMATION] Animator on \"{}\": parameter {} does not exist", object, subject);
    return nullptr;
  }
  const CompiledParameter& param = cc.parameters[size_t(i)];
  if (!Fits(param.type, want)) {
    if (p->FirstTime("type " + param.name))
      Log::Warning("[WARN] [ANIMATION] Animator on \"{}\": parameter \"{}\" is a {} parameter, not a {}", object,
                   param.name, TypeWord(param.type), WantWord(want));
    return nullptr;
  }
  // Points into `params`, so use it at once; the next bind refills that vector.
  return &p->params[size_t(i)];
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(TypeBuilder<Animator>& t) {
  // SetTrigger, ResetTrigger and Play are also offered as operations, so that they can be called
  // by name. They act on a text argument and ignore the other kinds.
  t.Field("m_Controller", &Animator::m_Controller)
      .Field("m_Speed", &Animator::m_Speed)
      .Field("m_UpdateMode", &Animator::m_UpdateMode)
      .Field("m_KeepAnimatorStateOnDisable", &Animator::m_KeepAnimatorStateOnDisable)
      .Call("SetTrigger",
            [](Animator& a, const OperationArg& arg) {
              if (auto* s = std::get_if<std::string>(&arg)) a.SetTrigger(std::string_view(*s));
            })
      .Call("ResetTrigger",
            [](Animator& a, const OperationArg& arg) {
              if (auto* s = std::get_if<std::string>(&arg)) a.ResetTrigger(std::string_view(*s));
            })
      .Call("Play",
            [](Animator& a, const OperationArg& arg) {
              if (auto* s = std::get_if<std::string>(&arg)) a.Play(std::string_view(*s));
            })
      .Operation("Rebind", &Animator::Rebind);
}

AnimatorPlayback& Animator::playback() const {
  // Made on first use, also from const getters, which is why the constness is cast away here.
  if (!playback_) playback_ = std::make_unique<AnimatorPlayback>(const_cast<Animator*>(this));
  return *playback_;
}

AnimatorPlayback* Animator::Bound() const {
  AnimatorPlayback& p = playback();
  // Getters and setters go through here, so a parameter can be set before the first step: the
  // controller is bound on demand.
  if (p.EnsureBound(m_Controller.get())) return &p;
  if (!p.reportedNoController) {
    p.reportedNoController = true;
    Log::Warning("[WARN] [ANIMATION] Animator on \"{}\" has no controller", gameObject()->name());
  }
  return nullptr;
}

AnimatorController* Animator::runtimeAnimatorController() const { return m_Controller.get(); }

void Animator::SetController(AnimatorController* controller) {
  m_Controller = controller;
  // Only marks the need, so giving the same controller again also starts over at the next use.
  // Without a playback there is nothing to mark.
  if (playback_) playback_->needsRebind = true;
}

void Animator::OnEnable() { AnimationService::Current().Add(this); }

void Animator::OnDisable() {
  // Find instead of Current: disabling must not install a service just to leave it.
  if (AnimationService* s = AnimationService::Find()) s->Remove(this);
  // Unless the state is to be kept, the next use after enabling binds again, which resets
  // parameters, layers and states to their defaults.
  if (!m_KeepAnimatorStateOnDisable && playback_) playback_->needsRebind = true;
}

void Animator::Step(float deltaTime) {
  AnimatorPlayback& p = playback();
  if (!p.EnsureBound(m_Controller.get())) return;  // nothing to play; warned on use, not every frame
  // A speed of 0 freezes the states while transitions that need no exit time can still start; a
  // negative one plays backwards.
  p.Step(deltaTime * m_Speed);
}

void Animator::Evaluate(float deltaTime) { Step(deltaTime); }

void Animator::Rebind() {
  AnimatorPlayback& p = playback();
  p.needsRebind = true;
  // Binds at once, so parameters set right after this call are not lost to a later bind. The enter
  // notices wait for the next step.
  p.EnsureBound(m_Controller.get());
}

// Parameters. The by-name forms pass the name so that warnings can show it.
#define FP_PARAM_SETTER(Fn, Type, Want, Member)                                        \
  void Animator::Fn(int id, Type value) {                                            \
    if (ParamValue* v = FindParam(*this, Bound(), id, {}, Want)) v->Member = value;   \
  }                                                                                  \
  void Animator::Fn(std::string_view name, Type value) {                             \
    if (ParamValue* v = FindParam(*this, Bound(), StringToHash(name), name, Want)) v->Member = value; \
  }
// When the parameter is missing or of another type, the getters return 0 or false after the
// warning.
#define FP_PARAM_GETTER(Fn, Type, Want, Member)                                        \
  Type Animator::Fn(int id) const {                                                  \
    const ParamValue* v = FindParam(*this, Bound(), id, {}, Want);                    \
    return v ? v->Member : Type{};                                                   \
  }                                                                                  \
  Type Animator::Fn(std::string_view name) const {                                   \
    const ParamValue* v = FindParam(*this, Bound(), StringToHash(name), name, Want);  \
    return v ? v->Member : Type{};                                                   \
  }

FP_PARAM_SETTER(SetFloat, float, Want::Float, f)
FP_PARAM_GETTER(GetFloat, float, Want::Float, f)
FP_PARAM_SETTER(SetInteger, int, Want::Int, i)
FP_PARAM_GETTER(GetInteger, int, Want::Int, i)
FP_PARAM_SETTER(SetBool, bool, Want::Bool, b)
FP_PARAM_GETTER(GetBool, bool, Want::Bool, b)
#undef FP_PARAM_SETTER
#undef FP_PARAM_GETTER

void Animator::SetTrigger(int id) {
  // Stays set until a transition that uses it starts, it is reset, or the controller is bound
  // again.
  if (ParamValue* v = FindParam(*this, Bound(), id, {}, Want::Trigger)) v->b = true;
}
void Animator::SetTrigger(std::string_view name) {
  if (ParamValue* v = FindParam(*this, Bound(), StringToHash(name), name, Want::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (ParamValue* v = FindParam(*this, Bound(), id, {}, Want::Trigger)) v->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
  if (ParamValue* v = FindParam(*this, Bound(), StringToHash(name), name, Want::Trigger)) v->b = false;
}

bool Animator::HasParameter(int id) const {
  AnimatorPlayback& p = playback();
  // Asks EnsureBound directly instead of Bound, so a mere question gives no warning about a
  // missing controller.
  return p.EnsureBound(m_Controller.get()) && p.cc().FindParameter(id) >= 0;
}

int Animator::parameterCount() const {
  AnimatorPlayback& p = playback();
  return p.EnsureBound(m_Controller.get()) ? int(p.params.size()) : 0;
}

// Layers and states.

int Animator::layerCount() const {
  AnimatorPlayback& p = playback();
  return p.EnsureBound(m_Controller.get()) ? int(p.layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
  AnimatorPlayback* p = Bound();
  if (!p) return -1;
  const int h = StringToHash(name);
  const std::vector<CompiledLayer>& layers = p->cc().layers;
  // Compares hashes; if two layers share a name, the lower index is returned.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].hash == h) return int(i);
  return -1;
}

std::string Animator::GetLayerName(int layer) const {
  AnimatorPlayback* p = Bound();
  if (!p || layer < 0 || layer >= int(p->layers.size())) return {};
  return p->cc().layers[size_t(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
  AnimatorPlayback* p = Bound();
  if (!p || layer < 0 || layer >= int(p->layers.size())) return 0;
  return p->layers[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  AnimatorPlayback* p = Bound();
  if (!p || layer < 0 || layer >= int(p->layers.size())) return;
  if (layer > 0) p->layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);  // the first stays at 1
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  AnimatorPlayback* p = Bound();
  if (!p) return;
  const std::vector<CompiledLayer>& layers = p->cc().layers;
  int state = -1;
  // A negative layer means the first layer that has the state, and `layer` is then set to it for
  // the code below.
  if (layer < 0) {
    for (size_t i = 0; i < layers.size() && state < 0; ++i)
      if ((state = layers[i].FindState(stateNameHash)) >= 0) layer = int(i);
  } else if (layer < int(layers.size())) {
    state = layers[size_t(layer)].FindState(stateNameHash);
  }
  if (state < 0) {
    Log::Warning("[WARN] [ANIMATION] Animator on \"{}\": Play: state (hash {}) could not be found on layer {}",
                 gameObject()->name(), stateNameHash, layer);
    return;
  }
  LayerPlay& L = p->layers[size_t(layer)];
  // An infinite or NaN time stands for "no time given": a state already playing keeps its place,
  // any other starts at 0.
  const bool keepTime = !std::isfinite(normalizedTime);
  if (keepTime && L.current.state == state && L.next.state < 0) return;  // already playing: go on
  const double len = AnimatorPlayback::StateLength(layers[size_t(layer)].states[size_t(state)]);
  double time = 0;
  if (!keepTime)
    time = double(normalizedTime) * len;
  else if (L.current.state == state)
    time = L.current.time;
  else if (L.next.state == state)
    time = L.next.time;
  // Taken before the layer is overwritten, since it decides whether an enter call is due.
  const bool wasPlaying = L.current.state == state || L.next.state == state;
  // Each state dropped here, whether playing or being faded in, gets its exit call. Both lines
  // must come before the assignments that replace them.
  if (L.current.state >= 0 && L.current.state != state) p->Queue(Notice::Exit, layer, L.current);
  if (L.next.state >= 0 && L.next.state != state) p->Queue(Notice::Exit, layer, L.next);
  // Marked fresh, so events exactly at the new start time fire. The pose itself changes with the
  // next step.
  L.current = {state, time, true};
  // Play cuts straight to the state, so a running transition is abandoned.
  L.next = StatePlay{};
  L.elapsed = L.duration = 0;
  // Jumping within a state that was already playing is not a new entry, so no enter call is
  // queued.
  if (!wasPlaying) p->Queue(Notice::Enter, layer, L.current);
}

bool Animator::HasState(int layer, int stateHash) const {
  AnimatorPlayback* p = Bound();
  return p && layer >= 0 && layer < int(p->layers.size()) && p->cc().layers[size_t(layer)].FindState(stateHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorPlayback* p = Bound();
  if (!p || layer < 0 || layer >= int(p->layers.size())) return {};
  return p->Info(layer, p->layers[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  AnimatorPlayback* p = Bound();
  if (!p || layer < 0 || layer >= int(p->layers.size())) return {};
  const LayerPlay& L = p->layers[size_t(layer)];
  // Outside a transition there is no next state, and the caller gets an info with its default
  // fields.
  return L.next.state >= 0 ? p->Info(layer, L.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  AnimatorPlayback* p = Bound();
  return p && layer >= 0 && layer < int(p->layers.size()) && p->layers[size_t(layer)].next.state >= 0;
}

}  // namespace fp
