#pragma once
// A spot where the hero plants its flag. Planting (isEmpty going false) plays a
// sound and fires the animator's "Animate" trigger; nothing empties it again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fp {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace fp
namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class FlagPlace : public fp::Behaviour {
  FP_OBJECT(FlagPlace, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<FlagPlace>& t);

  bool isEmpty() const { return _isEmpty; }
  void SetIsEmpty(bool value);

  bool _isEmpty = true;
  fp::Ref<fp::Animator> m_Animator;
  std::string m_Animate = "Animate";
  std::vector<fp::Ref<fp::audio::AudioClip>> m_PickingFlagSounds;

protected:
  void Awake() override;
  void Start() override;

private:
  int m_AnimateId = 0;
};

}  // namespace fp::game
