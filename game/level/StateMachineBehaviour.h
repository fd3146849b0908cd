#pragma once
// A component with an enumerated state: assigning a different state records the
// old one and then notifies the derived class, once both fields hold their new
// values. Assigning the current state again is not a change.

#include "game/Shell/GenericObject.h"
#include "game/level/SimpleBehaviour.h"

#include <type_traits>

namespace fp::game {

template <class T>
class StateMachineBehaviour : public SimpleBehaviour {
  static_assert(std::is_enum_v<T>, "StateMachineBehaviour takes an enumeration");
  FP_GENERIC_OBJECT(StateMachineBehaviour, SimpleBehaviour)
public:
  T State() const { return m_State; }
  T PreviousState() const { return m_PreviousState; }

protected:
  void SetState(T value) {
    if (value == m_State) return;
    T old = m_State;
    m_PreviousState = old;
    m_State = value;
    OnStateChanged(old, value);
  }

  virtual void OnStateChanged(T current, T next) = 0;

  // Both start at the enumeration's zero value.
  T m_PreviousState{};
  T m_State{};
};

}  // namespace fp::game
