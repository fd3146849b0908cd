#pragma once
// Every frame, sets a mixer parameter to the variable's linear volume in dB
// (20 log10 v above 0, else -80).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/FloatVariable.h"

#include <string>

namespace fp::audio {
class AudioMixer;
}

namespace fp::game {

class AudioVolumeSetter : public fp::Behaviour {
  FP_OBJECT(AudioVolumeSetter, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<AudioVolumeSetter>& t);
  fp::Ref<fp::audio::AudioMixer> Mixer;
  std::string ParameterName;
  fp::Ref<FloatVariable> Variable;

protected:
  void Update() override;
};

}  // namespace fp::game
