#pragma once
// Switches off the press-and-hold gesture that Windows touch screens turn into a
// right click. The game is built for Linux and Android, where there is no such
// gesture to switch off: FindInstance says so in the log and returns null, and
// Enable, Disable and SetHoldActionEnabled do nothing. A Windows build would
// set the window property PRESS_AND_HOLD_ATOM here (1: gesture off).

#include "engine/core/Behaviour.h"

namespace fp {
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class StandaloneTouchscreen : public fp::Behaviour {
  FP_OBJECT(StandaloneTouchscreen, fp::Behaviour)
public:
  static constexpr const char* PRESS_AND_HOLD_ATOM = "MicrosoftTabletPenServiceProperty";

  static void Reflect(fp::TypeBuilder<StandaloneTouchscreen>& t);

  static void Enable();
  static void Disable();
  static void SetHoldActionEnabled(bool enabled);
  // The instance on a Windows player; elsewhere logs that it is not supported
  // ("... only supported on player" in the editor, a warning "... only supported
  // on windows" on other platforms) and returns null.
  static StandaloneTouchscreen* FindInstance();
};

}  // namespace fp::game
