#pragma once
// The kind of input the player is using right now (controller, keyboard and
// mouse, or touch), one for the whole run, so that UI pieces can adapt: hint
// images switch artwork, hint objects show only for their kinds, and the mouse
// cursor hides while keys, a controller or touch are used and comes back when
// the mouse moves or clicks.
//
// The context lives on a hidden object "ControlsInputChoice" that survives scene
// loads; Instance() makes it on first use (the start-up hook in InputContextTypes
// makes it once the first scene has loaded, so the cursor is managed from the
// start). Detection runs in its Update and reads the devices through the game's
// input gate (game/flow/Input.h), so nothing is seen while a transition covers
// the screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class InputContext : public fp::Behaviour {
  FP_OBJECT(InputContext, fp::Behaviour)
public:
  enum class InputType : int { Joystick = 0, Keyboard = 1, Touch = 2 };
  static constexpr InputType defaultInput = InputType::Touch;

  // A controller axis counts as used past this magnitude (strictly above).
  static constexpr float kAxisThreshold = 0.9f;
  // The cursor comes back when the mouse has moved further than this from where
  // it was last shown: squared screen pixels, so a 2-pixel jitter does not count.
  static constexpr float kCursorRevealSqrDistance = 5.f;

  static void Reflect(fp::TypeBuilder<InputContext>& t);

  // Whether the context manages the cursor (default on). Off: the cursor is never
  // touched and mouse movement is not watched. Per engine context.
  static bool hideCursor();
  static void SetHideCursor(bool hide);
  // The context object has been looked up or created in this engine context.
  static bool isInstantiated();
  // The instance once it exists; null before (does not create it).
  static InputContext* controls();

  // The single instance, made on first use. Never null while the game runs.
  static InputContext* Instance();

  static InputType inputChoice();
  static bool isJoystick() { return inputChoice() == InputType::Joystick; }
  static bool isKeyboard() { return inputChoice() == InputType::Keyboard; }
  static bool isTouch() { return inputChoice() == InputType::Touch; }
  // Keyboard and mouse players point; controller players need focus moves.
  static bool needsNavigation() { return isJoystick(); }

  void HideCursor();
  void ShowCursor();

  InputType input = defaultInput;
  // Where the mouse was when the cursor was last shown, screen pixels.
  fp::Vector2 mousePosition{0};

protected:
  void Awake() override;
  void Update() override;

private:
  void SetCursor(bool visible);
};

}  // namespace fp::game
