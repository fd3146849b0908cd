#include "game/level/FlagPlace.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "game/audio/Sonorize2D.h"

namespace fp::game {

void FlagPlace::Reflect(fp::TypeBuilder<FlagPlace>& t) {
  t.Field("_isEmpty", &FlagPlace::_isEmpty)
      .Field("m_Animator", &FlagPlace::m_Animator)
      .Field("m_Animate", &FlagPlace::m_Animate)
      .Field("m_PickingFlagSounds", &FlagPlace::m_PickingFlagSounds)
      .Operation("SetIsEmpty", &FlagPlace::SetIsEmpty);
}

void FlagPlace::Awake() { m_AnimateId = fp::Animator::StringToHash(m_Animate); }

// Every place starts a level empty, whatever was saved in the scene.
void FlagPlace::Start() { _isEmpty = true; }

void FlagPlace::SetIsEmpty(bool value) {
  if (value == _isEmpty) return;
  _isEmpty = value;
  if (value) return;
  std::vector<fp::audio::AudioClip*> clips;
  for (const auto& c : m_PickingFlagSounds)
    if (fp::audio::AudioClip* clip = c.get()) clips.push_back(clip);
  Sonorize2D::Play(clips, transform()->position(), 1.0f, 0.0f, {});
  if (fp::Animator* a = m_Animator.get()) a->SetTrigger(m_AnimateId);
}

}  // namespace fp::game
