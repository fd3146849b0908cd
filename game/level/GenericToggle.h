#pragma once
// A switch that drives the level's mechanisms. Each time it changes between
// normal and pressed (SetPressed), it flips the lock of each of its doors and
// sends each of its elevators to the end opposite the one it was last sent to.
// Elevators listed here ignore drags from the moment the switch is enabled.
// Doors and elevators that are disabled or inactive at a change are skipped, so
// they are out of step with the switch from then on.
//
// Its animator has a boolean (m_Pressed, "Pressed" by default) and the states
// "Pressed" and "Normal"; when enabled it shows the end pose of the current one.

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

class Door;
class Elevator;

class GenericToggle : public fp::Behaviour {
  FP_OBJECT(GenericToggle, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<GenericToggle>& t);

  bool pressed() const { return _isPressed; }
  // Drives every target (on every call, changed or not: callers call it for real
  // changes), then commits `value`, with the pressed or unpressed sound when it
  // differs, and shows it on the animator.
  void SetPressed(bool value);

  bool _isPressed = false;
  std::vector<fp::Ref<Door>> doors;
  std::vector<fp::Ref<Elevator>> elevators;
  fp::Ref<fp::Animator> m_Animator;
  std::string m_Pressed = "Pressed";
  std::vector<fp::Ref<fp::audio::AudioClip>> m_PressedSound;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_UnpressedSound;

protected:
  // A base only: content names Toggle or PressurePlate.
  GenericToggle() = default;
  void Awake() override;
  void OnEnable() override;

  int m_PressedId = -1;  // hash of m_Pressed, from Awake
};

}  // namespace fp::game
