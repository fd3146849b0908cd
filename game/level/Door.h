#pragma once
// A doorway in a level wall. Each door in `others` is joined to this one by a
// shared DoorLink (a bidirectional navigation link between the two pivots) that
// is passable only while both doors are unlocked, active and enabled. Each door
// takes its own stencil value so that its doorway surface and mask pair up.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <string>
#include <vector>

namespace fp {
class Animator;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace fp
namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class DoorLink;

class Door : public fp::Behaviour {
  FP_OBJECT(Door, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<Door>& t);

  // Never negative: a door authored with a negative _id reads 0.
  int Id() const { return _id < 0 ? 0 : _id; }
  fp::Transform* pivot() const;

  bool isLocked() const { return m_IsLocked; }
  // A change shows (animator, links, sound) at once unless dontUpdate holds it back.
  void SetIsLocked(bool value);
  bool dontUpdate() const { return m_DontUpdate; }
  // Going false catches up with a lock change made while it was true.
  void SetDontUpdate(bool value);

  // Links this door created or found (shared with the door at the other end when
  // both list each other). Destroyed links are dropped on the next walk.
  const std::vector<fp::Ref<DoorLink>>& ownedLinks() const { return owenedLinks; }
  // Refreshes every link this door takes part in, owned or not.
  void UpdateLinks();

  int _id = 0;
  bool m_DontUpdate = false;
  std::vector<fp::Ref<Door>> others;
  bool m_IsLocked = false;
  fp::Ref<fp::Transform> m_Pivot;
  fp::Ref<fp::Animator> m_Animator;
  std::string m_Locked = "Locked";
  std::vector<fp::Ref<fp::audio::AudioClip>> m_OpenSounds;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_CloseSounds;
  fp::Ref<fp::GameObject> m_Door;
  fp::Ref<fp::GameObject> m_DoorMask;
  std::string m_Stencil = "_Stencil";

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

private:
  void UpdateDoor();
  // Sets the animator's lock boolean and remembers what is shown.
  void ShowState();
  void PlaySound();
  void ApplyStencil(fp::GameObject* target);
  // The link walk: owned links from the last to the first (dropping those that
  // are gone), then the links that join this door although only the door at the
  // other end listed it.
  std::vector<DoorLink*> WalkLinks();

  int m_LockedId = 0;
  int m_StencilId = 0;
  // The lock state last shown (animator and links): a change held back by
  // dontUpdate is one where this differs from m_IsLocked.
  bool shownLocked_ = false;
  fp::MaterialPropertyBlock stencilOverride;
  std::vector<fp::Ref<DoorLink>> owenedLinks;
};

}  // namespace fp::game
