/*
 * Maps named input bindings between content fields and InputAxis members, and decides which
 * bindings are usable. Loading fills m_Axes through the reflected fields, then OnLoaded runs
 * InputAxisProblem on each entry and logs the failures. Rejected entries stay in the list, because
 * InputState::SetAxes repeats the same check and skips them there.
 */
#include "engine/input/InputSettings.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/input/InputAxis.h"
#include "engine/input/KeyCodeCodec.h"

#include <fmt/format.h>

namespace fp {

// Axis kinds are written by name in content files, so a typo is a load fault
// with its JSON path rather than a silently dead binding (key codes too:
// KeyCodeCodec.h).
template <>
struct Codec<InputAxisType> {
  static std::string kind() { return "InputAxisType"; }
  static bool Read(const Json& j, InputAxisType& out, LoadContext& ctx) {
    // Any JSON value that is not a string becomes an empty name, which matches no kind and so ends
    // in the same Fail as a typo.
    const std::string name = j.is_string() ? j.get<std::string>() : std::string();
    if (name == "KeyOrButton") out = InputAxisType::KeyOrButton;
    else if (name == "MouseMovement") out = InputAxisType::MouseMovement;
    else if (name == "ControllerAxis") out = InputAxisType::ControllerAxis;
    else return ctx.Fail("expected \"KeyOrButton\", \"MouseMovement\" or \"ControllerAxis\"");
    return true;
  }
};

void InputAxis::Reflect(StructBuilder<InputAxis>& s) {
  s.Field("name", &InputAxis::name)
      .Field("negativeButton", &InputAxis::negativeButton)
      .Field("positiveButton", &InputAxis::positiveButton)
      .Field("altNegativeButton", &InputAxis::altNegativeButton)
      .Field("altPositiveButton", &InputAxis::altPositiveButton)
      .Field("gravity", &InputAxis::gravity)
      .Field("sensitivity", &InputAxis::sensitivity)
      .Field("dead", &InputAxis::dead)
      .Field("snap", &InputAxis::snap)
      .Field("invert", &InputAxis::invert)
      .Field("type", &InputAxis::type)
      .Field("axis", &InputAxis::axis)
      .Field("joyNum", &InputAxis::joyNum);
}

std::string InputAxisProblem(const InputAxis& a) {
  if (a.name.empty()) return "the entry has no name";
  // The comparisons are negated so that NaN is rejected too: NaN >= 0 is false, whereas a plain "<
  // 0" test would let it through. Zero gravity or sensitivity is valid and makes a key axis move
  // at once.
  if (!(a.gravity >= 0) || !(a.sensitivity >= 0) || !(a.dead >= 0 && a.dead < 1))
    return "gravity and sensitivity must be >= 0 and dead in [0, 1)";
  if (a.joyNum < 0 || a.joyNum > kMaxControllers)
    return fmt::format("joyNum {} is not 0 (every controller) or a controller 1..{}", a.joyNum, kMaxControllers);
  // The axis number is checked only for the kinds that read it, so a KeyOrButton entry may hold
  // any value there.
  if (a.type == InputAxisType::ControllerAxis && (a.axis < 0 || a.axis >= kControllerAxisCount))
    return fmt::format("controller axis {} is not one of 0..{}", a.axis, kControllerAxisCount - 1);
  if (a.type == InputAxisType::MouseMovement && (a.axis < 0 || a.axis > 2))
    return fmt::format("mouse axis {} is not 0 (x), 1 (y) or 2 (wheel)", a.axis);
  return {};
}

void InputSettings::Reflect(TypeBuilder<InputSettings>& t) { t.Field("m_Axes", &InputSettings::m_Axes); }

void InputSettings::OnLoaded() {
  for (size_t i = 0; i < m_Axes.size(); ++i) {
    std::string why = InputAxisProblem(m_Axes[i]);
    if (!why.empty())
      Log::Error("[ERROR] [INPUT] {}: /fields/m_Axes/{} (\"{}\"): {}; the entry is ignored", assetPath(), i,
                 m_Axes[i].name, why);
  }
}

void RegisterInputTypes() {
  // The static initializer runs once, on the first call, so repeated calls do not register the
  // type again.
  static const bool done = [] {
    TypeRegistry::Get().Register<InputSettings>();
    return true;
  }();
  (void)done;
}

}  // namespace fp
