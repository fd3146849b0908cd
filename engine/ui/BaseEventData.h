#pragma once
// What every UI event carries: the event system it came from, the selected object
// at the time, and the `used` flag a handler sets to say it has dealt with it.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fp {

class EventSystem;
class GameObject;

class BaseEventData {
public:
  explicit BaseEventData(EventSystem* system = nullptr) : system_(system) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem() const { return system_; }
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* go);
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

private:
  EventSystem* system_;
  bool used_ = false;
};

enum class MoveDirection : int { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// Keyboard / controller navigation.
class AxisEventData : public BaseEventData {
public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector{0};
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace fp
