#pragma once
// The mark of the focused control for keyboard and controller players: `m_Mark`
// (a frame, a hint glyph; usually a child that takes no raycasts) is active
// exactly while this object holds the event system's focus and the kind of input
// in use is not touch. A tap also focuses what it presses, but a touch player
// has no use for a focus mark, so it stays hidden for them.
//
// Decided in LateUpdate, after the UI events of the frame have moved the focus.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class FocusMark : public fp::Behaviour {
  FP_OBJECT(FocusMark, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<FocusMark>& t);

  // Whether the mark should show now (the rule above).
  bool ShouldShow() const;

  fp::Ref<fp::GameObject> m_Mark;

protected:
  void OnEnable() override;
  void LateUpdate() override;

private:
  void Apply(bool show);
};

}  // namespace fp::game
