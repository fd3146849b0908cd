/*
 * Copies a shared float into an animator parameter at each update, addressing it by hash so that
 * no name is hashed per frame. Awake and SetParameterName keep the hash in step with
 * ParameterName; assigning the field directly after waking leaves the old hash in use.
 */
#include "game/Shell/AnimatorParameterSetter.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"

namespace fp::game {

void AnimatorParameterSetter::SetParameterName(std::string name) {
  ParameterName = std::move(name);
  parameterHash = fp::Animator::StringToHash(ParameterName);
}

void AnimatorParameterSetter::Awake() {
  // An authored link wins; the lookup only fills an empty one.
  if (!Animator.get()) Animator = GetComponent<fp::Animator>();
  parameterHash = fp::Animator::StringToHash(ParameterName);
}

void AnimatorParameterSetter::Update() {
  fp::Animator* animator = Animator.get();
  FloatVariable* variable = Variable.get();
  // Value() is overridable, so a linked ClampedFloatVariable supplies its clamped reading.
  if (animator && variable) animator->SetFloat(parameterHash, variable->Value());
}

void AnimatorParameterSetter::Reflect(fp::TypeBuilder<AnimatorParameterSetter>& t) {
  t.Field("Variable", &AnimatorParameterSetter::Variable)
      .Field("Animator", &AnimatorParameterSetter::Animator)
      .Field("ParameterName", &AnimatorParameterSetter::ParameterName)
      .Field("parameterHash", &AnimatorParameterSetter::parameterHash);
}

}  // namespace fp::game
