#pragma once
// Show-once objects: the first object of a tag to be activated in this run stays
// visible, and every later activation of an object with that tag hides it again
// (the title screen shows once per run unless the end menu re-enables "Title").

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace fp::game {

class DisableByTheRestOfTheSession : public fp::Behaviour {
  FP_OBJECT(DisableByTheRestOfTheSession, fp::Behaviour)
public:
  std::string disableTag = "*";

  // Tags already used in this run. Cleared when an engine context ends.
  static std::set<std::string, std::less<>> state;

  // Forgets the tag, so its objects show on their next activation. Logs the
  // warning "Tag \"<tag>\" already enabled." when it was not used.
  static void Enable(std::string_view tag);
  static void Disable(std::string_view tag);
  static bool IsDisabled(std::string_view tag);
  // The first-activation step for any object: hide `target` if the tag is used,
  // else mark the tag used and leave `target` as it is.
  static void CheckThenDisable(std::string_view tag, fp::GameObject* target);

  static void Reflect(fp::TypeBuilder<DisableByTheRestOfTheSession>& t);

protected:
  void Awake() override;
};

}  // namespace fp::game
