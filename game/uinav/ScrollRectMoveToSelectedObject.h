#pragma once
// Keeps the focused control of a vertical scroll view in sight: when the focus
// lands on a control inside the content that sticks out above or below the
// viewport, the view scrolls just far enough to show its top or its bottom edge
// (plus SCROLL_MARGIN of the control's height). A control already in view does
// not move it; neither does a content that is not taller than the viewport
// (there is nothing to scroll).
//
// It follows the update-selected event, which the input module sends every frame
// to the focused control and on up through its parents, and reacts once per new
// focus. With `onlyInputModule` off it follows EventSystemTrackHistory instead.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace fp {
class GameObject;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class ScrollRectMoveToSelectedObject : public fp::Behaviour, public fp::IUpdateSelectedHandler {
  FP_OBJECT(ScrollRectMoveToSelectedObject, fp::Behaviour)
public:
  // Extra room beyond the control's edge, as a fraction of its height.
  static inline float SCROLL_MARGIN = 0;

  void ScrollTo(fp::GameObject* selectedObject);
  void OnUpdateSelected(fp::BaseEventData& e) override;

  fp::ScrollRect* scrollRect() const;
  fp::GameObject* selectedGameobject() const;
  bool onlyInputModule() const { return m_OnlyInputModule; }
  // Not authored: code switches between the input module's event and the history.
  void SetOnlyInputModule(bool only);

  static void Reflect(fp::TypeBuilder<ScrollRectMoveToSelectedObject>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

private:
  void Subscribe(bool on);

  fp::Ref<fp::ScrollRect> m_ScrollRect;
  fp::Ref<fp::GameObject> m_SelectedGameobject;
  bool m_OnlyInputModule = true;
  bool subscribed_ = false;
};

}  // namespace fp::game
