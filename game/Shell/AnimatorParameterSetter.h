#pragma once
// Drives an animator float parameter from a shared number: every frame (in Update,
// so the animation step of the same frame already sees it) the parameter
// `parameterHash` of Animator is set to Variable's value. Without an animator or a
// variable it does nothing.
//
// parameterHash is the hash of ParameterName, worked out once when the component
// wakes and again by SetParameterName; an authored hash is not trusted, since it
// may come from a tool that hashes names differently. A component that wakes
// without an animator takes the one on its own object, as it would have been given
// when first added to the object.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/FloatVariable.h"

#include <string>

namespace fp {
class Animator;
}

namespace fp::game {

class AnimatorParameterSetter : public fp::Behaviour {
  FP_OBJECT(AnimatorParameterSetter, fp::Behaviour)
public:
  fp::Ref<FloatVariable> Variable;
  fp::Ref<fp::Animator> Animator;
  std::string ParameterName;
  int parameterHash = 0;

  // Renames the parameter and hashes the new name.
  void SetParameterName(std::string name);

  static void Reflect(fp::TypeBuilder<AnimatorParameterSetter>& t);

protected:
  void Awake() override;
  void Update() override;
};

}  // namespace fp::game
