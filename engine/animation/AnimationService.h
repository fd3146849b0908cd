#pragma once
// The animation step of each frame: tweens, then animators, then particle
// emitters. It runs at the engine's async-completion step, which comes after
// Update and the routines and before LateUpdate, so LateUpdate sees this frame's
// pose, and an animated property wins over a tween of the same property.
//
// One per context. Install it at start-up (AnimationService::Install(engine));
// the first animator, emitter or tween installs it otherwise. Installing also
// registers the module's types with the loaders.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fp {

class Animator;
class Engine;
class ParticleEmitter;
class TweenRunner;

class AnimationService final : public EngineService {
public:
  static AnimationService& Install(Engine& engine);
  // The current context's service (installed on first use).
  static AnimationService& Current();
  // The current context's service, or null.
  static AnimationService* Find();

  explicit AnimationService(Engine& engine);
  ~AnimationService() override;
  const char* serviceName() const override { return "AnimationService"; }
  void OnAsyncCompletions() override;
  void OnShutdown() override;

  // One animation step with explicit times (the frame step passes the frame's
  // game and real time). Tweens and animators created during the step start
  // with the next one.
  void Step(float deltaTime, float unscaledDeltaTime);

  TweenRunner& tweens() { return *tweens_; }

  // The random source of shakes and particles: seeded the same in every
  // context, so runs repeat.
  void SetRandomSeed(uint64_t seed);
  uint32_t NextRandom();
  float Random01();  // [0, 1)
  float RandomRange(float min, float max) { return min + (max - min) * Random01(); }

  size_t animatorCount() const;
  size_t emitterCount() const;
  // The enabled emitters, in the order they were enabled (what the renderer's
  // particle bridge draws).
  void Emitters(std::vector<ParticleEmitter*>& out) const;

private:
  friend class Animator;
  friend class ParticleEmitter;
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ParticleEmitter* e);
  void Remove(ParticleEmitter* e);

  template <class T>
  struct Roster {
    std::vector<Ref<T>> items;
    size_t holes = 0;
    int iterating = 0;
  };
  Roster<Animator> animators_;
  Roster<ParticleEmitter> emitters_;
  std::unique_ptr<TweenRunner> tweens_;
  uint64_t random_;
};

}  // namespace fp
