#pragma once
// The back key at the bottom of the menus sends the application to the
// background (it keeps running; nothing is closed). One instance for the run,
// made after the first scene has loaded (start-up hook, slot kBackButton).
//
// One press does one thing: when a back button is enabled the press is its
// (PressButtonWhenAndroidBackIsPressed), and while a drop-down list is open it
// closes the list; only a press that nothing else takes minimises.
//
// Going to the background is the platform's: the Android build sets the hook to
// the current activity's moveTaskToBack(true); elsewhere there is no hook and
// the key does nothing here.

#include "game/Shell/RuntimeSingletonBehaviour.h"

#include <functional>

namespace fp {
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class InputAndroidBackMinimize : public RuntimeSingletonBehaviour<InputAndroidBackMinimize> {
  FP_OBJECT(InputAndroidBackMinimize, RuntimeSingletonBehaviour<InputAndroidBackMinimize>)
public:
  static void Reflect(fp::TypeBuilder<InputAndroidBackMinimize>& t);

  // The start-up hook.
  static void AutoCreateInstance();
  // The platform's way to the background (null: none). Kept for the process.
  static void SetMoveTaskToBack(std::function<void()> moveTaskToBack);
  static bool canMoveTaskToBack();

protected:
  void Update() override;
};

}  // namespace fp::game
