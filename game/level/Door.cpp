/*
 * Keeps a door's animator, sounds and navigation links in step with its lock flag. A lock change
 * goes through UpdateDoor, which shows the state and lets each link decide again whether it is
 * passable, and then plays a sound; `m_DontUpdate` postpones all of that. Awake must come first,
 * since the later steps use the ids it hashes. Start creates the links, and the other lifecycle
 * methods reach them through WalkLinks, which also finds links made by the door at the other end.
 */
#include "game/level/Door.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/audio/Sonorize2D.h"
#include "game/level/DoorLink.h"
#include "game/level/PickStencil.h"

#include <algorithm>

namespace fp::game {

namespace {
constexpr int kClosedState = fp::Animator::StringToHash("Closed");
constexpr int kOpenedState = fp::Animator::StringToHash("Opened");
// Far enough into the state that it shows its end pose without the transition.
constexpr float kShownStateTime = 0.99f;
}  // namespace

void Door::Reflect(fp::TypeBuilder<Door>& t) {
  t.Field("_id", &Door::_id)
      .Field("m_DontUpdate", &Door::m_DontUpdate)
      .Field("others", &Door::others)
      .Field("m_IsLocked", &Door::m_IsLocked)
      .Field("m_Pivot", &Door::m_Pivot)
      .Field("m_Animator", &Door::m_Animator)
      .Field("m_Locked", &Door::m_Locked)
      .Field("m_OpenSounds", &Door::m_OpenSounds)
      .Field("m_CloseSounds", &Door::m_CloseSounds)
      .Field("m_Door", &Door::m_Door)
      .Field("m_DoorMask", &Door::m_DoorMask)
      .Field("m_Stencil", &Door::m_Stencil)
      .Operation("SetIsLocked", &Door::SetIsLocked)
      .Operation("SetDontUpdate", &Door::SetDontUpdate);
}

fp::Transform* Door::pivot() const { return m_Pivot.get(); }

// The names are hashed once here, so changing either string afterwards has no effect.
void Door::Awake() {
  m_LockedId = fp::Animator::StringToHash(m_Locked);
  m_StencilId = fp::Shader::PropertyToID(m_Stencil);
}

void Door::SetIsLocked(bool value) {
  if (value == m_IsLocked) return;
  m_IsLocked = value;
  if (m_DontUpdate) return;
  UpdateDoor();
  PlaySound();
}

void Door::SetDontUpdate(bool value) {
  if (value == m_DontUpdate) return;
  m_DontUpdate = value;
  // Compares with the state last shown, not with the number of changes: a door locked and unlocked
  // again while held back stays silent.
  if (!value && shownLocked_ != m_IsLocked) {
    UpdateDoor();
    PlaySound();
  }
}

void Door::OnEnable() {
  ShowState();
  // Jumps straight to the end pose, so an enabled door does not replay its opening or closing. The
  // lock boolean is already set by then and agrees with the chosen state.
  if (fp::Animator* a = m_Animator.get()) a->Play(m_IsLocked ? kClosedState : kOpenedState, 0, kShownStateTime);
  // Re-registered where they are; whether they are passable is decided again at
  // the next lock change of either door.
  for (DoorLink* l : WalkLinks()) l->RefreshLink();
}

void Door::OnDisable() {
  for (DoorLink* l : WalkLinks()) l->DisableLink();
}

void Door::Start() {
  stencilOverride.Clear();
  // One value in one block goes to both the surface and the mask, which is what pairs them.
  stencilOverride.SetFloat(m_StencilId, static_cast<float>(PickStencil::GetNextStencil()));
  ApplyStencil(m_Door.get());
  ApplyStencil(m_DoorMask.get());
  for (const fp::Ref<Door>& other : others)
    if (Door* d = other.get()) owenedLinks.push_back(DoorLink::Create(this, d));
}

void Door::OnDestroy() {
  // The whole "Link" object goes, navigation link included, so that no path runs
  // through a door that is gone, whichever of the pair listed the other.
  for (DoorLink* l : WalkLinks()) {
    // Closed first, so that the link stops carrying paths even if the object's destruction is
    // deferred.
    l->DisableLink();
    fp::Object::Destroy(l->gameObject());
  }
  owenedLinks.clear();
}

void Door::UpdateLinks() {
  for (DoorLink* l : WalkLinks()) l->UpdateLink();
}

void Door::UpdateDoor() {
  ShowState();
  UpdateLinks();
}

void Door::ShowState() {
  // Recorded even without an animator, because SetDontUpdate relies on it to notice a postponed
  // change.
  shownLocked_ = m_IsLocked;
  if (fp::Animator* a = m_Animator.get()) a->SetBool(m_LockedId, m_IsLocked);
}

std::vector<DoorLink*> Door::WalkLinks() {
  std::vector<DoorLink*> out;
  // Running backwards keeps the remaining indices valid after an erase. The result is a separate
  // list, so callers may destroy links while they loop over it.
  for (size_t i = owenedLinks.size(); i-- > 0;) {
    DoorLink* l = owenedLinks[i].get();
    if (!l || l->isDestroyPending()) {
      owenedLinks.erase(owenedLinks.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The same link can be met twice, here or in the shared list below, but is returned once.
    if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  }
  // Links that only the other door lists still run through this one.
  for (const fp::Ref<DoorLink>& ref : DoorLink::Instances()) {
    DoorLink* l = ref.get();
    if (l && !l->isDestroyPending() && l->Joins(this) && std::find(out.begin(), out.end(), l) == out.end())
      out.push_back(l);
  }
  return out;
}

void Door::PlaySound() {
  // Reads the new lock state, so the flag must be set before this is called.
  const auto& clips = m_IsLocked ? m_CloseSounds : m_OpenSounds;
  std::vector<fp::audio::AudioClip*> candidates;
  for (const auto& c : clips)
    if (fp::audio::AudioClip* clip = c.get()) candidates.push_back(clip);
  Sonorize2D::Play(candidates, transform()->position(), 1.0f, 0.0f, {});
}

void Door::ApplyStencil(fp::GameObject* target) {
  if (!target) return;
  if (fp::Renderer* r = target->GetComponent<fp::Renderer>()) r->SetPropertyBlock(stencilOverride);
}

}  // namespace fp::game
