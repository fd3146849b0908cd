#pragma once
// Every frame, maps a float variable into a mixer parameter: t = the value's
// inverse interpolation between Min and Max, clamped to [0, 1] (0 when they are
// equal); the parameter is Curve at t. Curve is authored over 0..1; without
// content it is the straight line from 0 to 1, so the parameter is t itself.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/FloatReference.h"
#include "game/Shell/FloatVariable.h"

#include <string>

namespace fp::audio {
class AudioMixer;
}

namespace fp::game {

class AudioParameterSetter : public fp::Behaviour {
  FP_OBJECT(AudioParameterSetter, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<AudioParameterSetter>& t);
  fp::Ref<fp::audio::AudioMixer> Mixer;
  std::string ParameterName;
  fp::Ref<FloatVariable> Variable;
  FloatReference Min{0.0f}, Max{1.0f};
  fp::AnimationCurve Curve = fp::AnimationCurve::Linear(0, 0, 1, 1);

  float Evaluate(float value) const;

protected:
  void Update() override;
};

}  // namespace fp::game
