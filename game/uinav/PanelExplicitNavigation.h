#pragma once
// Explicit keyboard and controller navigation for the controls of a panel (its
// direct children). Each control's four directions are set once, from where the
// controls are when ReassignNavigation runs: it is not updated when they move
// later. Runs on enable (optionally some frames later, for panels laid out after
// they appear) or on request, e.g. after a list has been filled.
//
// A neighbour in a direction is the candidate ahead of the point where that
// direction leaves the control's rectangle with the highest
//   (dir . v) / |v|^2      (v from that point to the candidate's centre),
// which is cos(angle) / distance: close and straight ahead wins. On equal scores
// the earlier child wins. A direction with no neighbour keeps what it pointed at
// before, unless `m_OverrideAnyway` clears it.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace fp {
class GameObject;
class RectTransform;
class Selectable;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class PanelExplicitNavigation : public fp::Behaviour {
  FP_OBJECT(PanelExplicitNavigation, fp::Behaviour)
public:
  // Gives `first` the start focus of its panel: a HighlightOnInput on it (unless it
  // has one) with highlight = first, startSelected = true, destroyOnDisable =
  // `destroyOnDisable`. The panel highlight lives with the input module; its
  // registration installs this, and without it the first control gets no start
  // focus (warned once per context).
  using StartHighlight = std::function<void(fp::GameObject& first, bool destroyOnDisable)>;
  static void SetStartHighlight(StartHighlight highlight);

  void ReassignNavigation();
  // The selectables of the direct children, in child order (only those of active
  // objects with `m_IgnoreDisabled`).
  std::vector<fp::Selectable*> GetChildSelectables() const;

  // The best neighbour of `target` among `selectables` in `localDir` (the target's
  // own axes), or null.
  static fp::Selectable* FindSelectable(const fp::Selectable* target, const std::vector<fp::Selectable*>& selectables,
                                        Vector3 localDir);
  // The point where `dir` (from the centre) leaves `rect`, in the rect's local
  // units; the zero point without a rect.
  static Vector3 GetPointOnRectEdge(const fp::RectTransform* rect, Vector2 dir);

  bool m_OverrideAnyway = false;
  bool m_FristSelectedByDefault = true;
  bool m_IgnoreDisabled = false;
  bool m_ClearHighlightEveryTime = false;
  bool m_ExecuteOnEnable = false;
  int m_ExecuteDelay = 0;  // frames; below 0 counts as 0

  static void Reflect(fp::TypeBuilder<PanelExplicitNavigation>& t);

protected:
  void OnEnable() override;

private:
  fp::Routine ReassignLater(int frames);
};

}  // namespace fp::game
