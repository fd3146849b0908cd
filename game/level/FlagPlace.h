#pragma once
// A spot where the hero plants its flag. Planting (isEmpty going false) plays a
// sound and fires the animator's "Animate" trigger; nothing empties it again.
// A hero that has begun planting here holds the place first (Hold), so that no
// other hero starts planting on it while the flag is still in hand.
//
// When the level completes, the controller has every planted place celebrate:
// its burst emitters play (each fires its own authored bursts), and the first
// place also plays the completion chord.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fp {
class Animator;
class ParticleEmitter;
class Transform;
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

  // No flag planted here, and no hero about to plant one.
  bool isEmpty() const { return _isEmpty && !_held; }
  void SetIsEmpty(bool value);
  void Hold() { _held = true; }

  // Where the planted flag's pole stands: the flag object's position, else the place's.
  fp::Vector3 flagPosition() const;

  // The completion show: every burst emitter plays; the chord too when `withChord`.
  void Celebrate(bool withChord);

  bool _isEmpty = true;
  fp::Ref<fp::Animator> m_Animator;
  std::string m_Animate = "Animate";
  std::vector<fp::Ref<fp::audio::AudioClip>> m_PickingFlagSounds;
  fp::Ref<fp::Transform> m_Flag;  // the flag that rises, its pivot at the pole's foot
  std::vector<fp::Ref<fp::ParticleEmitter>> m_CelebrationBursts;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_CompletionSounds;

protected:
  void Awake() override;
  void Start() override;

private:
  int m_AnimateId = 0;
  bool _held = false;
};

}  // namespace fp::game
