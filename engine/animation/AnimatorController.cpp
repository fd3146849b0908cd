/*
 * Loads animator controllers from JSON and turns their authored lists into the hashed, index-based
 * form that animators run. The Reflect functions name the fields to read; state behaviours go
 * through a reader of their own, since an entry may be a whole object written in place. Compile
 * then hands the finished lists to a Compiler, which resolves parameters first, then a layer's
 * states, then its transitions, so that each lookup finds its target already built. Faulty entries
 * are logged and dropped or given a fallback, while the authored lists stay untouched. When the
 * controller is destroyed it takes the behaviours it owns with it.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateBehaviour.h"
#include "engine/animation/CompiledController.h"
#include "engine/animation/NamedEnumRead.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fp {

FP_NAMED_ENUM_READER(AnimatorControllerParameterType,
                     {{"Float", AnimatorControllerParameterType::Float},
                      {"Int", AnimatorControllerParameterType::Int},
                      {"Bool", AnimatorControllerParameterType::Bool},
                      {"Trigger", AnimatorControllerParameterType::Trigger}})

FP_NAMED_ENUM_READER(AnimatorConditionMode,
                     {{"If", AnimatorConditionMode::If},
                      {"IfNot", AnimatorConditionMode::IfNot},
                      {"Greater", AnimatorConditionMode::Greater},
                      {"Less", AnimatorConditionMode::Less},
                      {"Equals", AnimatorConditionMode::Equals},
                      {"NotEqual", AnimatorConditionMode::NotEqual}})

// ---- Reading -------------------------------------------------------------------

// A state's behaviours: references to behaviour assets, or behaviours written in
// place ({"type": "T", "fields": {...}}), which the controller then owns.
struct AnimatorStateBehaviourReader {
  static bool Read(const Json& j, std::vector<Ref<AnimatorStateBehaviour>>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of state behaviours");
    // Replaces whatever the list held and sizes it up front, so an entry's index in the list
    // matches its index in the JSON.
    out.assign(j.size(), Ref<AnimatorStateBehaviour>());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(i);
      bool ok = ReadOne(j[i], out[i], ctx);
      // Popped before the result is tested, so that the context's path is back in balance on
      // failure too.
      ctx.Pop();
      if (!ok) return false;
    }
    return true;
  }

  // Tells the two forms apart by the "type" member: anything without one, such as {"asset": path},
  // goes to the ordinary reference codec and is not owned by the controller.
  static bool ReadOne(const Json& j, Ref<AnimatorStateBehaviour>& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("type")) return Codec<Ref<AnimatorStateBehaviour>>::Read(j, out, ctx);
    for (auto& [key, value] : j.items())
      if (key != "type" && key != "fields") {
        ctx.Push(key);
        ctx.Fail("unknown member of a state behaviour (it has \"type\" and \"fields\")");
        ctx.Pop();
        return false;
      }
    ctx.Push("type");
    // The type test comes first because get<std::string>() throws on a value that is not a string.
    // An unknown name and a wrong JSON type both end as null and share one error.
    const TypeDescriptor* d = j["type"].is_string() ? TypeRegistry::Get().Find(j["type"].get<std::string>()) : nullptr;
    // The IsA test is what makes the static_cast below valid, and a type without a create function
    // cannot be instantiated from a file.
    if (!d || !d->info->IsA(AnimatorStateBehaviour::StaticType()) || !d->info->create) {
      // Fail runs while "type" is still on the path, so the result is kept until after the Pop.
      bool r = ctx.Fail("expected the name of a registered state behaviour type");
      ctx.Pop();
      return r;
    }
    ctx.Pop();
    Object* obj = d->info->create();
    Engine::Current().registry().Adopt(obj);
    auto* b = static_cast<AnimatorStateBehaviour*>(obj);
    b->SetName(std::string(d->info->name));
    // Marks the instance for OnDestroy, which leaves behaviours without this flag alone because
    // they are assets of their own.
    b->ownedByController_ = true;
    // Released at shutdown with the loaded assets, if the controller outlives the context.
    b->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
    if (j.contains("fields")) {
      ctx.Push("fields");
      bool ok = ReadFields(obj, j["fields"], ctx);
      ctx.Pop();
      if (!ok) {
        // `out` has not been set yet, so no state refers to the half-read object and it has to be
        // destroyed here.
        Object::DestroyImmediate(obj);
        return false;
      }
    }
    out = b;
    return true;
  }
};

void AnimatorControllerParameter::Reflect(StructBuilder<AnimatorControllerParameter>& s) {
  s.Field("name", &AnimatorControllerParameter::name)
      .Field("type", &AnimatorControllerParameter::type)
      .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
      .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
      .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

void AnimatorCondition::Reflect(StructBuilder<AnimatorCondition>& s) {
  s.Field("mode", &AnimatorCondition::mode)
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorStateTransition::Reflect(StructBuilder<AnimatorStateTransition>& s) {
  s.Field("destination", &AnimatorStateTransition::destination)
      .Field("conditions", &AnimatorStateTransition::conditions)
      .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
      .Field("exitTime", &AnimatorStateTransition::exitTime)
      .Field("duration", &AnimatorStateTransition::duration)
      .Field("fixedDuration", &AnimatorStateTransition::fixedDuration)
      .Field("offset", &AnimatorStateTransition::offset)
      .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

void AnimatorState::Reflect(StructBuilder<AnimatorState>& s) {
  s.Field("name", &AnimatorState::name)
      .Field("tag", &AnimatorState::tag)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("speedParameter", &AnimatorState::speedParameter)
      .Field("transitions", &AnimatorState::transitions);
  // Registered by hand instead of through Field, so that the list is read by
  // AnimatorStateBehaviourReader, which also accepts behaviours written in place.
  StructField behaviours;
  behaviours.name = "behaviours";
  behaviours.kind = "list<Ref<AnimatorStateBehaviour>>";
  behaviours.read = [](void* state, const Json& j, LoadContext& ctx) {
    return AnimatorStateBehaviourReader::Read(j, static_cast<AnimatorState*>(state)->behaviours, ctx);
  };
  s.fields.push_back(std::move(behaviours));
}

void AnimatorControllerLayer::Reflect(StructBuilder<AnimatorControllerLayer>& s) {
  s.Field("name", &AnimatorControllerLayer::name)
      .Field("weight", &AnimatorControllerLayer::weight)
      .Field("defaultState", &AnimatorControllerLayer::defaultState)
      .Field("states", &AnimatorControllerLayer::states)
      .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
}

// Only the authored lists are fields; the compiled form and the version are derived from them by
// Compile.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

// ---- Compiling -----------------------------------------------------------------

AnimatorController::AnimatorController() : compiled_(std::make_unique<CompiledController>()) {}
// Defined here because destroying the unique_ptr needs the complete CompiledController, which the
// header only declares.
AnimatorController::~AnimatorController() = default;

// The constructor allocates the object, so this is valid before the first Compile and then shows
// empty lists.
const CompiledController& AnimatorController::compiled() const { return *compiled_; }

namespace {

// Builds one CompiledController from one controller. It holds references to both, so it must not
// outlive them.
class Compiler {
public:
  Compiler(const AnimatorController& c, CompiledController& out) : c_(c), out_(out) {
    const std::string& path = c.assetPath();
    if (path.empty()) {
      file_ = "AnimatorController \"" + c.name() + "\"";
    } else {
      const Engine* e = Engine::CurrentOrNull();
      // Content directory "content" and asset path "Animations/Hero.json" give
      // "content/Animations/Hero.json"; without an engine or a content directory the asset path
      // stands alone.
      file_ = e && !e->config().contentDir.empty() ? e->config().contentDir + "/" + path : path;
    }
  }

  void Run() {
    // Starts from empty, so a second Compile keeps nothing of the first.
    out_ = CompiledController{};
    for (size_t i = 0; i < c_.parameters.size(); ++i) {
      const AnimatorControllerParameter& p = c_.parameters[i];
      const int hash = Animator::StringToHash(p.name);
      // The first declaration wins. Skipped entries shift the later ones, so a compiled parameter
      // index may differ from its place in the authored list.
      if (p.name.empty() || out_.FindParameter(hash) >= 0) {
        Fault("/fields/parameters/" + std::to_string(i), p.name.empty() ? "a parameter needs a name"
                                                                          : "parameter \"" + p.name + "\" is declared twice");
        continue;
      }
      out_.parameters.push_back({p.name, hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (size_t li = 0; li < c_.layers.size(); ++li) Layer(li);
  }

private:
  // Logs and returns, leaving the caller to skip the entry or fall back. `where` uses authored
  // positions, for example /fields/layers/0/states/2/transitions/1/destination.
  void Fault(const std::string& where, const std::string& what) {
    Log::Error("[ERROR] [ANIMATION] {}: {}: {}", file_, where, what);
  }

  void Layer(size_t li) {
    const AnimatorControllerLayer& l = c_.layers[li];
    const std::string at = "/fields/layers/" + std::to_string(li);
    CompiledLayer cl;
    cl.name = l.name;
    cl.hash = Animator::StringToHash(l.name);
    cl.weight = std::clamp(l.weight, 0.0f, 1.0f);
    // With states "Idle", "" and "Walk" this becomes 0, -1, 1: the unnamed state is left out and
    // "Walk" moves up to index 1.
    std::vector<int> compiledIndex(l.states.size(), -1);  // authored index -> compiled index
    for (size_t si = 0; si < l.states.size(); ++si) {
      const AnimatorState& s = l.states[si];
      const std::string sat = at + "/states/" + std::to_string(si);
      CompiledState cs;
      cs.name = s.name;
      cs.shortNameHash = Animator::StringToHash(s.name);
      cs.fullPathHash = Animator::StringToHash(l.name + "." + s.name);
      cs.tagHash = Animator::StringToHash(s.tag);
      cs.clip = s.clip;
      cs.speed = s.speed;
      cs.behaviours = s.behaviours;
      // FindState also matches full paths, so in layer "Base" a state named "Base.Idle" counts as
      // a repeat of an earlier "Idle".
      if (s.name.empty() || cl.FindState(cs.shortNameHash) >= 0) {
        Fault(sat, s.name.empty() ? "a state needs a name; it is left out"
                                  : "state \"" + s.name + "\" appears twice in the layer; the second is left out");
        continue;
      }
      if (!s.speedParameter.empty()) {
        cs.speedParameter = out_.FindParameter(Animator::StringToHash(s.speedParameter));
        if (cs.speedParameter < 0 ||
            out_.parameters[size_t(cs.speedParameter)].type != AnimatorControllerParameterType::Float) {
          Fault(sat + "/speedParameter",
                "\"" + s.speedParameter + "\" is not a float parameter; the state plays at its own speed");
          // -1 means no multiplier. The state itself is kept, unlike a transition with a bad
          // condition.
          cs.speedParameter = -1;
        }
      }
      compiledIndex[si] = static_cast<int>(cl.states.size());
      cl.states.push_back(std::move(cs));
    }
    // An empty name keeps index 0, the first state that compiled, which need not be the first one
    // authored. The index is 0 even for a layer without states, so check the list before using it.
    if (!l.defaultState.empty()) {
      cl.defaultState = cl.FindState(Animator::StringToHash(l.defaultState));
      if (cl.defaultState < 0) {
        Fault(at + "/defaultState", "\"" + l.defaultState + "\" is not a state of the layer; the first state is used");
        cl.defaultState = 0;
      }
    }
    // Transitions name states of the layer, so they are compiled once every state exists.
    for (size_t si = 0; si < l.states.size(); ++si)
      if (compiledIndex[si] >= 0)
        Transitions(l.states[si].transitions, cl, at + "/states/" + std::to_string(si) + "/transitions",
                    cl.states[size_t(compiledIndex[si])].transitions);
    Transitions(l.anyStateTransitions, cl, at + "/anyStateTransitions", cl.anyStateTransitions);
    out_.layers.push_back(std::move(cl));
  }

  // Appends the usable transitions to `out` in authored order. `layer` must already hold all its
  // states.
  void Transitions(const std::vector<AnimatorStateTransition>& list, const CompiledLayer& layer,
                   const std::string& at, std::vector<CompiledTransition>& out) {
    for (size_t ti = 0; ti < list.size(); ++ti) {
      const AnimatorStateTransition& t = list[ti];
      const std::string where = at + "/" + std::to_string(ti);
      CompiledTransition ct;
      // Accepts "Walk" as well as "Base.Walk", but only within this layer. A state that was left
      // out above counts as missing here.
      ct.destination = layer.FindState(Animator::StringToHash(t.destination));
      if (ct.destination < 0) {
        Fault(where + "/destination", "\"" + t.destination + "\" is not a state of layer \"" + layer.name + "\"");
        continue;
      }
      ct.hasExitTime = t.hasExitTime;
      ct.exitTime = t.exitTime;
      // A negative duration becomes 0, an immediate switch; exit time and offset are passed on
      // unchanged.
      ct.duration = std::max(0.0f, t.duration);
      ct.fixedDuration = t.fixedDuration;
      ct.offset = t.offset;
      ct.canTransitionToSelf = t.canTransitionToSelf;
      bool ok = true;
      // Stops at the first bad condition and drops the whole transition, because without that
      // condition it would start more readily than authored.
      for (size_t k = 0; k < t.conditions.size() && ok; ++k) ok = Condition(t.conditions[k], where + "/conditions/" + std::to_string(k), ct);
      if (!ok) continue;
      // With nothing to wait for, such a transition could start as soon as its source state plays.
      if (!ct.hasExitTime && ct.conditions.empty()) {
        Fault(where, "a transition needs a condition or an exit time; it is left out");
        continue;
      }
      out.push_back(std::move(ct));
    }
  }

  // Adds one resolved condition to `ct`, or logs why it cannot and returns false. The caller then
  // discards `ct`, so a partly filled one does no harm.
  bool Condition(const AnimatorCondition& c, const std::string& where, CompiledTransition& ct) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    const int p = out_.FindParameter(Animator::StringToHash(c.parameter));
    if (p < 0) {
      Fault(where + "/parameter", "\"" + c.parameter + "\" is not a parameter; the transition is left out");
      return false;
    }
    const T type = out_.parameters[size_t(p)].type;
    const bool flag = type == T::Bool || type == T::Trigger;
    const bool test = c.mode == M::If || c.mode == M::IfNot;
    // Both sides must agree: If on a Float gives false against true, and Greater on a Trigger
    // gives true against false, so both are refused.
    if (flag != test) {
      Fault(where + "/mode", flag ? "a bool or trigger is tested with If or IfNot; the transition is left out"
                                  : "a number is compared with Greater, Less, Equals or NotEqual; the transition is left out");
      return false;
    }
    // Keeps the threshold in both forms, so an int parameter needs no rounding at run time. lround
    // takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    ct.conditions.push_back({p, c.mode, c.threshold, static_cast<int>(std::lround(c.threshold))});
    // Only If consumes a trigger, since IfNot holds when it is not set. A trigger tested twice is
    // listed once.
    if (type == T::Trigger && c.mode == M::If &&
        std::find(ct.triggers.begin(), ct.triggers.end(), p) == ct.triggers.end())
      ct.triggers.push_back(p);
    return true;
  }

  const AnimatorController& c_;
  CompiledController& out_;
  std::string file_;
};

}  // namespace

// Refills the same CompiledController, so a reference from compiled() still refers to it, but
// pointers to its elements and stored indices are stale afterwards. The version goes up last, once
// the new form is complete.
void AnimatorController::Compile() {
  Compiler(*this, *compiled_).Run();
  ++version_;
}

// Walks the authored lists, so clips of states that Compile left out are included. Clips come in
// order of first appearance, and states without one are skipped.
std::vector<AnimationClip*> AnimatorController::animationClips() const {
  std::vector<AnimationClip*> out;
  for (const AnimatorControllerLayer& l : layers)
    for (const AnimatorState& s : l.states)
      if (AnimationClip* c = s.clip.get())
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

// Gathers the owned behaviours first and destroys them afterwards, so nothing is destroyed while
// the state lists are being walked.
void AnimatorController::OnDestroy() {
  std::vector<Object*> owned;
  for (const AnimatorControllerLayer& l : layers)
    for (const AnimatorState& s : l.states)
      for (const Ref<AnimatorStateBehaviour>& b : s.behaviours)
        if (AnimatorStateBehaviour* p = b.get())
          if (p->ownedByController_) owned.push_back(p);
  // Sorting brings equal pointers together for unique, so that a behaviour listed in two states is
  // destroyed once. The order of destruction therefore follows addresses, not states.
  std::sort(owned.begin(), owned.end());
  owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
  for (Object* o : owned) Object::DestroyImmediate(o);
}

}  // namespace fp
