/*
 * Turns one pressed/normal flag into relative changes on linked doors and elevators, plus sound
 * and animation. Awake hashes the authored parameter name first, because OnEnable and SetPressed
 * both reach the animator through that id. OnEnable only restores the look of the stored flag;
 * doors and elevators move in SetPressed alone.
 */
#include "game/level/GenericToggle.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/Sonorize2D.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"

namespace fp::game {

namespace {
constexpr int kPressedState = fp::Animator::StringToHash("Pressed");
constexpr int kNormalState = fp::Animator::StringToHash("Normal");
}  // namespace

void GenericToggle::Reflect(fp::TypeBuilder<GenericToggle>& t) {
  t.Field("_isPressed", &GenericToggle::_isPressed)
      .Field("doors", &GenericToggle::doors)
      .Field("elevators", &GenericToggle::elevators)
      .Field("m_Animator", &GenericToggle::m_Animator)
      .Field("m_Pressed", &GenericToggle::m_Pressed)
      .Field("m_PressedSound", &GenericToggle::m_PressedSound)
      .Field("m_UnpressedSound", &GenericToggle::m_UnpressedSound);
}

void GenericToggle::Awake() { m_PressedId = fp::Animator::StringToHash(m_Pressed); }

void GenericToggle::OnEnable() {
  if (fp::Animator* a = m_Animator.get()) {
    a->SetBool(m_PressedId, _isPressed);
    // Normalized time 1 lands on the clip's last frame, so enabling does not replay the press.
    a->Play(_isPressed ? kPressedState : kNormalState, 0, 1.0f);
  }
  for (const fp::Ref<Elevator>& ref : elevators)
    if (Elevator* e = ref.get()) e->ignoneInput = true;
}

void GenericToggle::SetPressed(bool value) {
  // Each lock is inverted rather than derived from `value`: a locked and an unlocked door swap
  // roles, and repeating the same value inverts them again.
  for (const fp::Ref<Door>& ref : doors)
    if (Door* d = ref.get(); d && d->isActiveAndEnabled()) d->SetIsLocked(!d->isLocked());
  // Any state other than Max sends the elevator to Max.
  for (const fp::Ref<Elevator>& ref : elevators)
    if (Elevator* e = ref.get(); e && e->isActiveAndEnabled())
      e->SetPosition(e->positonState() == Elevator::PositionState::Max ? Elevator::PositionState::Min
                                                                        : Elevator::PositionState::Max);
  if (_isPressed != value) {
    _isPressed = value;
    // Unset clip references are dropped, so Play gets only live clips.
    std::vector<fp::audio::AudioClip*> clips;
    for (const auto& c : value ? m_PressedSound : m_UnpressedSound)
      if (fp::audio::AudioClip* clip = c.get()) clips.push_back(clip);
    Sonorize2D::Play(clips, transform()->position(), 1.0f, 0.0f, {});
  }
  if (fp::Animator* a = m_Animator.get()) a->SetBool(m_PressedId, value);
}

}  // namespace fp::game
