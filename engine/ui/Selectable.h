#pragma once
// Base of the interactive widgets. A selectable is in one state (normal,
// highlighted, pressed, selected, disabled) and shows it by its transition: a
// colour tint on `targetGraphic`, a sprite swap on it (when it is an image), or a
// trigger on the animator of the same object. Interactable when its own flag is on
// and no canvas group above says otherwise.
//
// Navigation: a move event (arrow keys, a controller's stick) on the selected
// selectable selects its neighbour in that direction: none; only left/right
// (horizontal) or up/down (vertical) found automatically; automatic in all four;
// or the explicit targets. Automatic search looks at every enabled selectable that
// is interactable and navigable, in the direction in world space, and prefers the
// one nearest to the edge of this rect, weighted towards the direction.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"  // Sprite.h needs it complete
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace fp {

class Graphic;
class Sprite;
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

// Sprites shown by a sprite swap; the normal state (or an empty slot) shows the
// image's own sprite.
struct SpriteState {
  Ref<Sprite> m_HighlightedSprite, m_PressedSprite, m_SelectedSprite, m_DisabledSprite;
  static void Reflect(StructBuilder<SpriteState>& s);
};

// Animator triggers fired by an animation transition (the others are reset).
struct AnimationTriggers {
  std::string m_NormalTrigger = "Normal", m_HighlightedTrigger = "Highlighted", m_PressedTrigger = "Pressed",
              m_SelectedTrigger = "Selected", m_DisabledTrigger = "Disabled";
  static void Reflect(StructBuilder<AnimationTriggers>& s);
};

enum class SelectableTransition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
enum class NavigationMode : int { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

class Selectable;

struct Navigation {
  NavigationMode m_Mode = NavigationMode::Automatic;
  // Explicit mode only; an empty direction goes nowhere.
  Ref<Selectable> m_SelectOnUp, m_SelectOnDown, m_SelectOnLeft, m_SelectOnRight;
  static void Reflect(StructBuilder<Navigation>& s);
};

enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  FP_OBJECT(Selectable, Behaviour)
public:
  // Every enabled selectable, in the order they were enabled.
  static const std::vector<Selectable*>& allSelectables();

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool v);
  // Its own flag, the canvas groups above, and being active and enabled.
  bool IsInteractable() const;
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  const ColorBlock& colors() const { return m_Colors; }
  void SetColors(const ColorBlock& c) { m_Colors = c; }
  SelectableTransition transition() const { return m_Transition; }
  void SetTransition(SelectableTransition t) { m_Transition = t; }
  const SpriteState& spriteState() const { return m_SpriteState; }
  void SetSpriteState(const SpriteState& s) { m_SpriteState = s; }
  const AnimationTriggers& animationTriggers() const { return m_AnimationTriggers; }
  void SetAnimationTriggers(const AnimationTriggers& a) { m_AnimationTriggers = a; }
  const Navigation& navigation() const { return m_Navigation; }
  void SetNavigation(const Navigation& n) { m_Navigation = n; }

  SelectionState currentSelectionState() const;
  // Shows the state now (instant) or fading (colour tint).
  void RefreshState(bool instant);
  // Makes this the event system's selected object.
  void Select();

  // The neighbour a move in `worldDir` reaches by the automatic search (navigation
  // mode not consulted), or null.
  Selectable* FindSelectable(Vector3 worldDir) const;
  // The neighbour by the navigation settings, or null.
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  // Selects the neighbour in the move's direction.
  void OnMove(AxisEventData& e) override;

  static void Reflect(TypeBuilder<Selectable>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Selects `next` (when there is one) as the answer to a move.
  void Navigate(AxisEventData& e, Selectable* next);
  bool pointerDown() const { return pointerDown_; }

  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  SelectableTransition m_Transition = SelectableTransition::ColorTint;
  ColorBlock m_Colors;
  SpriteState m_SpriteState;
  AnimationTriggers m_AnimationTriggers;
  Navigation m_Navigation;

private:
  void DoStateTransition(SelectionState s, bool instant);
  void Unlist();
  bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
  SelectionState shown_ = SelectionState::Normal;
};

}  // namespace fp
