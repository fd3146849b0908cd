#pragma once
// A switch pressed while something rests in its trigger volume (a collider on
// this object): a box, the hero, any collider the physics world pairs with it.
//
// Each contact counts only after 0.17 s inside (its debounce); the first one
// that settles starts the press, which commits GameConstants.PressurePlatePressDelay
// seconds later. When the last settled contact leaves, the release starts and
// commits unpressDelay seconds later (at once for 0). A contact that settles
// while a release is pending cancels it; the last settled contact leaving while
// a press is pending cancels the press. With `once`, nothing releases it.
// A contact destroyed, disabled or deactivated inside the volume has left.
//
// m_Timmer (a Filled image, optional) shows the pending change: it fills over
// the press and drains over the release, and an interrupted change resumes from
// the amount shown. Its object is shown only when unpressDelay > 0.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/GenericToggle.h"

#include <vector>

namespace fp {
class Collider;
}
namespace fp::ui {
class Image;
}

namespace fp::game {

class PressurePlate : public GenericToggle {
  FP_OBJECT(PressurePlate, GenericToggle)
public:
  static constexpr float kDebounceSeconds = 0.17f;

  static void Reflect(fp::TypeBuilder<PressurePlate>& t);

  // One collider inside the volume.
  struct Entry {
    fp::Ref<fp::Collider> collider;
    float debounceTimer = kDebounceSeconds;  // seconds left before it counts
  };

  bool isPressed() const { return _isPressed; }
  // Requests a change: a value other than the committed one starts it (and
  // cancels the one pending); the committed value cancels any pending change and
  // turns the timer display back towards it.
  void SetIsPressed(bool value);

  // Read-outs (tests, tools).
  const std::vector<Entry>& contacts() const { return otherColliders; }
  bool changePending() const { return static_cast<bool>(update); }

  void OnTriggerEnter(fp::Collider* other) override;
  void OnTriggerExit(fp::Collider* other) override;

  bool once = false;  // once pressed it can't be undone
  float unpressDelay = 0.0f;  // seconds
  fp::Ref<fp::ui::Image> m_Timmer;

protected:
  void Awake() override;
  void Update() override;

private:
  fp::Routine Change(bool value);
  // Runs the display (when there is one) towards `value` over that change's
  // delay, starting from the amount shown.
  fp::Routine Timer(bool value);

  fp::Coroutine update;  // the pending change
  fp::Coroutine timer;   // the display returning towards the committed state
  bool changing = false;  // a change routine has started and not yet committed
  std::vector<Entry> otherColliders;
  int debouncedColliders = 0;  // settled contacts at the last frame
};

}  // namespace fp::game

// Content: the plate object carries a trigger collider over the plate (on this
// object, so that its contacts reach the plate), an Animator and
//   {"type": "PressurePlate", "fields": {"_isPressed": false, "doors": [], "elevators": [],
//     "m_Animator": {"ref": 3}, "m_Pressed": "Pressed", "m_PressedSound": [...],
//     "m_UnpressedSound": [...], "once": false, "unpressDelay": 0, "m_Timmer": {"ref": 9}}}
// Only colliders with a Rigidbody (dynamic boxes, the hero's kinematic body)
// meet a static trigger.
