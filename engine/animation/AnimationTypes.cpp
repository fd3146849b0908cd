/*
 * Puts the module's types in the type registry, together with a binding that lets a clip's curve
 * switch a Behaviour on (0.5 and above) or off.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateBehaviour.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/Reflect.h"

namespace fp {

void RegisterAnimationTypes() {
  // The initialiser of a function-local static runs once, so later calls return without
  // registering again.
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<AnimationClip>();
    r.Register<AnimatorController>();
    r.Register<AnimatorStateBehaviour>();
    r.Register<Animator>();
    r.Register<ParticleEmitter>();
    // Switching a behaviour on and off from a clip.
    AnimationBindings::Register(
        "Behaviour", "enabled", [](Component* c, float v) { static_cast<Behaviour*>(c)->SetEnabled(v >= 0.5f); },
        [](const Component* c) { return c->enabled() ? 1.0f : 0.0f; });
    return true;
  }();
  (void)done;
}

}  // namespace fp
