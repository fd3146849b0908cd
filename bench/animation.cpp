// Animation benchmarks (printed, never asserted). 200 animators shaped like the
// hero's: a base layer (idle, a walk whose clip bobs and squashes a child sprite
// and raises a footstep event, a pick) and an effects layer fading a property,
// each animator in its own phase so transitions and events spread over frames.
//   BM_AnimationStep200      one animation step of the 200 (state machines, curves, writes, events)
//   BM_AnimationStep200Fed   the same plus every animator fed its speed by hash, as game code does
// Goal: under 0.2 ms per step.

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class FootSteps : public fp::Behaviour {
  FP_OBJECT(FootSteps, fp::Behaviour)
public:
  int steps = 0;
  float alpha = 1;
  void Step() { ++steps; }
  static void Reflect(fp::TypeBuilder<FootSteps>& t) { t.Operation("Step", &FootSteps::Step); }
};

template <class T>
T* Asset(const char* name) {
  T* t = fp::Asset::CreateInstance<T>();
  t->SetName(name);
  t->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  return t;
}

fp::AnimationCurveBinding Curve(const char* path, const char* component, const char* property, fp::AnimationCurve c) {
  fp::AnimationCurveBinding b;
  b.path = path;
  b.component = component;
  b.property = property;
  b.curve = std::move(c);
  return b;
}

fp::AnimatorCondition When(fp::AnimatorConditionMode mode, const char* parameter, float threshold = 0) {
  fp::AnimatorCondition c;
  c.mode = mode;
  c.parameter = parameter;
  c.threshold = threshold;
  return c;
}

fp::AnimatorStateTransition To(const char* destination, std::vector<fp::AnimatorCondition> conditions, float duration) {
  fp::AnimatorStateTransition t;
  t.destination = destination;
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

struct World {
  World() : engine(fp::EngineConfig{}) {
    service = &fp::AnimationService::Install(engine);
    fp::TypeRegistry::Get().Register<FootSteps>();
    fp::AnimationBindings::Register(
        "FootSteps", "alpha", [](fp::Component* c, float v) { static_cast<FootSteps*>(c)->alpha = v; },
        [](const fp::Component* c) { return static_cast<const FootSteps*>(c)->alpha; });
    using M = fp::AnimatorConditionMode;
    auto* walk = Asset<fp::AnimationClip>("Walk");
    walk->authoredLength = 0.5f;
    walk->loop = true;
    walk->curves = {Curve("Sprite", "", "localPosition.y", fp::AnimationCurve({{0, 0, 0, 0}, {0.25f, 0.1f, 0, 0}, {0.5f, 0, 0, 0}})),
                    Curve("Sprite", "", "localScale.y", fp::AnimationCurve({{0, 1, 0, 0}, {0.25f, 0.9f, 0, 0}, {0.5f, 1, 0, 0}})),
                    Curve("Sprite", "", "localEulerAngles.z", fp::AnimationCurve::Linear(0, -3, 0.5f, 3))};
    walk->events = {{0.25f, "Step", 0, 0, ""}};
    walk->Prepare();
    auto* idle = Asset<fp::AnimationClip>("Idle");
    idle->authoredLength = 2;
    idle->loop = true;
    idle->curves = {Curve("Sprite", "", "localScale.y", fp::AnimationCurve({{0, 1, 0, 0}, {1, 1.03f, 0, 0}, {2, 1, 0, 0}}))};
    idle->Prepare();
    auto* fade = Asset<fp::AnimationClip>("Fade");
    fade->authoredLength = 0.5f;
    fade->curves = {Curve("", "FootSteps", "alpha", fp::AnimationCurve::Linear(0, 1, 0.5f, 0.2f))};
    fade->Prepare();

    auto* c = Asset<fp::AnimatorController>("Hero");
    fp::AnimatorControllerParameter v;
    v.name = "Velocity";
    fp::AnimatorControllerParameter fadeParam;
    fadeParam.name = "Fade";
    fadeParam.type = fp::AnimatorControllerParameterType::Bool;
    c->parameters = {v, fadeParam};
    fp::AnimatorState sIdle, sWalk, sVisible, sFaded;
    sIdle.name = "Idle";
    sIdle.clip = idle;
    sIdle.transitions = {To("Walk", {When(M::Greater, "Velocity", 0.1f)}, 0.1f)};
    sWalk.name = "Walk";
    sWalk.clip = walk;
    sWalk.transitions = {To("Idle", {When(M::Less, "Velocity", 0.1f)}, 0.1f)};
    sVisible.name = "Visible";
    sVisible.transitions = {To("Faded", {When(M::If, "Fade")}, 0)};
    sFaded.name = "Faded";
    sFaded.clip = fade;
    sFaded.transitions = {To("Visible", {When(M::IfNot, "Fade")}, 0)};
    fp::AnimatorControllerLayer base, effects;
    base.name = "Base";
    base.states = {sIdle, sWalk};
    effects.name = "Effects";
    effects.states = {sVisible, sFaded};
    c->layers = {base, effects};
    c->Compile();

    for (int i = 0; i < 200; ++i) {
      fp::GameObject* go = fp::GameObject::Create("Hero");
      fp::GameObject::CreateChild("Sprite", go->transform());
      go->AddComponent<FootSteps>();
      auto* a = go->AddComponent<fp::Animator>();
      a->SetController(c);
      animators.push_back(a);
    }
    velocityId = fp::Animator::StringToHash("Velocity");
    fadeId = fp::Animator::StringToHash("Fade");
    // Warm up: bind, and spread the animators over the states.
    for (int f = 0; f < 60; ++f) Feed(f);
  }

  // Each animator walks, stops and fades on its own rhythm.
  void Feed(int frame) {
    for (size_t i = 0; i < animators.size(); ++i) {
      const int phase = (frame + int(i) * 7) % 90;
      animators[i]->SetFloat(velocityId, phase < 60 ? 1.5f : 0.0f);
      animators[i]->SetBool(fadeId, phase >= 80);
    }
    service->Step(1.0f / 30, 1.0f / 30);
  }

  fp::Engine engine;
  fp::AnimationService* service;
  std::vector<fp::Animator*> animators;
  int velocityId = 0, fadeId = 0;
};

// Made once and never torn down: the process ends with the benchmarks.
World& TheWorld() {
  static World* w = new World();
  return *w;
}

void BM_AnimationStep200(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) w.service->Step(1.0f / 30, 1.0f / 30);
}
BENCHMARK(BM_AnimationStep200)->Unit(benchmark::kMicrosecond);

void BM_AnimationStep200Fed(benchmark::State& state) {
  World& w = TheWorld();
  int frame = 0;
  for (auto _ : state) w.Feed(frame++);
}
BENCHMARK(BM_AnimationStep200Fed)->Unit(benchmark::kMicrosecond);

}  // namespace
