#pragma once
// Every frame, maps a float variable into a mixer parameter: t = the value's
// inverse interpolation between Min and Max, clamped to [0, 1]; the parameter
// is the curve at t. The engine has no animation curves yet, so the curve is
// linear from CurveAt0 (t = 0) to CurveAt1 (t = 1).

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
  float CurveAt0 = 0.0f, CurveAt1 = 1.0f;

  float Evaluate(float value) const;

protected:
  void Update() override;
};

}  // namespace fp::game
