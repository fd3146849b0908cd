#pragma once
// The back key (Android's arrives as Escape; Backspace and a controller's B
// too) presses the button on this object when this is the topmost enabled back button: the highest `order`, and among
// equal orders the one enabled last. Nothing is pressed while a drop-down list is
// open (OpenDropdowns), and one key press presses one button: a click that
// closes a panel and enables another back button does not press that one too.
// Logs "Escape pressed, invoking Button("<object>").onClick event".

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp {
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class PressButtonWhenAndroidBackIsPressed : public fp::Behaviour {
  FP_OBJECT(PressButtonWhenAndroidBackIsPressed, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<PressButtonWhenAndroidBackIsPressed>& t);

  // The enabled instances by `order`, ascending (equal orders in enabling
  // order): the last one is on top. The context's.
  static const std::vector<fp::Ref<PressButtonWhenAndroidBackIsPressed>>& precedenceList();
  // Whether a back button took this frame's back key (InputAndroidBackMinimize
  // then leaves the application where it is).
  static bool handledThisFrame();

  int order = 0;  // higher is on top

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace fp::game
