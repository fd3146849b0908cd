/*
 * Tracks whether a flag spot is free and plays its planting and completion effects. A spot counts
 * as free while _isEmpty is true and _held is false; Start resets both, and SetIsEmpty(false)
 * trades the hold for the planted state. Awake has to run before planting, since it prepares the
 * trigger id that SetIsEmpty fires.
 */
#include "game/level/FlagPlace.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "game/audio/Sonorize2D.h"

namespace fp::game {

namespace {
// Skips references that resolve to null, so the result can be shorter than the authored list, or
// empty.
std::vector<fp::audio::AudioClip*> Clips(const std::vector<fp::Ref<fp::audio::AudioClip>>& refs) {
  std::vector<fp::audio::AudioClip*> clips;
  for (const auto& c : refs)
    if (fp::audio::AudioClip* clip = c.get()) clips.push_back(clip);
  return clips;
}
}  // namespace

void FlagPlace::Reflect(fp::TypeBuilder<FlagPlace>& t) {
  t.Field("_isEmpty", &FlagPlace::_isEmpty)
      .Field("m_Animator", &FlagPlace::m_Animator)
      .Field("m_Animate", &FlagPlace::m_Animate)
      .Field("m_PickingFlagSounds", &FlagPlace::m_PickingFlagSounds)
      .Field("m_Flag", &FlagPlace::m_Flag)
      .Field("m_CelebrationBursts", &FlagPlace::m_CelebrationBursts)
      .Field("m_CompletionSounds", &FlagPlace::m_CompletionSounds)
      .Operation("SetIsEmpty", &FlagPlace::SetIsEmpty)
      .Operation("Celebrate", &FlagPlace::Celebrate);
}

// Hashed once: changing m_Animate later does not change the trigger that fires.
void FlagPlace::Awake() { m_AnimateId = fp::Animator::StringToHash(m_Animate); }

// Every place starts a level empty, whatever was saved in the scene.
void FlagPlace::Start() {
  _isEmpty = true;
  _held = false;
}

void FlagPlace::SetIsEmpty(bool value) {
  // Planting on a planted place neither replays the sound nor fires the trigger again.
  if (value == _isEmpty) return;
  _isEmpty = value;
  if (value) return;
  // _isEmpty is already false here, so isEmpty() stays false as the hold ends.
  _held = false;
  Sonorize2D::Play(Clips(m_PickingFlagSounds), transform()->position(), 1.0f, 0.0f, {});
  if (fp::Animator* a = m_Animator.get()) a->SetTrigger(m_AnimateId);
}

fp::Vector3 FlagPlace::flagPosition() const {
  const fp::Transform* flag = m_Flag.get();
  return flag ? flag->position() : transform()->position();
}

void FlagPlace::Celebrate(bool withChord) {
  for (const auto& ref : m_CelebrationBursts)
    if (fp::ParticleEmitter* burst = ref.get()) burst->Play();
  if (withChord) Sonorize2D::Play(Clips(m_CompletionSounds), flagPosition(), 1.0f, 0.0f, {});
}

}  // namespace fp::game
