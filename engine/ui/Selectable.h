#pragma once
// Base of the interactive widgets: a state (normal, highlighted, pressed, selected,
// disabled) shown as a colour tint on `targetGraphic`. Interactable when its own
// flag is on and no canvas group above says otherwise. Navigation between
// selectables comes with the menus.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace fp {

class Graphic;
template <class S>
class StructBuilder;

struct ColorBlock {
  Color m_NormalColor{1, 1, 1, 1};
  Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color m_PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color m_SelectedColor{0.96f, 0.96f, 0.96f, 1};
  Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float m_ColorMultiplier = 1;
  float m_FadeDuration = 0.1f;  // seconds of real time
  static void Reflect(StructBuilder<ColorBlock>& s);
};

enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  FP_OBJECT(Selectable, Behaviour)
public:
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool v);
  // Its own flag, the canvas groups above, and being active and enabled.
  bool IsInteractable() const;
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  const ColorBlock& colors() const { return m_Colors; }
  void SetColors(const ColorBlock& c) { m_Colors = c; }
  SelectionState currentSelectionState() const;
  // Applies the state's tint now (instant) or fading.
  void RefreshState(bool instant);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  static void Reflect(TypeBuilder<Selectable>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  ColorBlock m_Colors;

private:
  bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
  bool lastInteractable_ = true;
  SelectionState shown_ = SelectionState::Normal;
};

}  // namespace fp
