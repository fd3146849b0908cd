#pragma once
// The HUD's slide-out panel: Open toggles it (its animator's bool m_OpenBool),
// and an opened panel closes by itself m_StayOpenDuration seconds of game time
// later, unless RestartTimeout starts the wait again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace fp {
class Animator;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Hud : public fp::Behaviour {
  FP_OBJECT(Hud, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<Hud>& t);

  void Open();
  void Close();
  void RestartTimeout();
  bool isOpen() const { return open; }

  fp::Ref<fp::GameObject> m_Target;  // activated at start
  fp::Ref<fp::Animator> m_Animator;
  std::string m_OpenBool = "Open";
  float m_StayOpenDuration = 0.3f;  // seconds of game time

protected:
  void Start() override;

private:
  fp::Routine Timeout();
  void Show(bool value);
  bool open = false;
  fp::Coroutine timeout;
  bool waiting = false;
};

}  // namespace fp::game
