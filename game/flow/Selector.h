#pragma once
// The base of scrolling selectors: a scroll view and the container of its
// entries, with the helpers that scroll the view to show one entry.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <optional>

namespace fp {
class RectTransform;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Selector : public fp::Behaviour {
  FP_OBJECT(Selector, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<Selector>& t);

  // Seconds of game time the animated scroll takes.
  static constexpr float kContinueHereSeconds = 0.4f;

  fp::Ref<fp::ScrollRect> scrollRect;
  fp::Ref<fp::RectTransform> m_Contents;  // none: the scroll view's content

  // The container of the entries.
  fp::RectTransform* contents() const;

  // The scroll view's normalised position that brings `target` (an entry of the
  // grid) into view: none when the content fits the view on both axes. An axis
  // the content fits on reads 0.
  std::optional<fp::Vector2> ScrollTarget(const fp::RectTransform* target) const;
  // Jumps the view there.
  void ContinueHere(fp::RectTransform* target);
  // Moves the view there linearly over kContinueHereSeconds, a step per frame; a
  // new call replaces a running one.
  void ContinueHereAnimation(fp::RectTransform* target);

private:
  fp::Routine ScrollTo(fp::Vector2 to);
};

}  // namespace fp::game
