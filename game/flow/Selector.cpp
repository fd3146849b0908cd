/*
 * Works out where a scroll view must stand to show one entry of its content, and moves it there at
 * once or over time. ScrollTarget does the geometry and returns no value when a needed part is
 * absent or nothing can scroll. ContinueHere and ContinueHereAnimation both go through it, which
 * is why they use scrollRect without a check of their own.
 */
#include "game/flow/Selector.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace fp::game {

namespace {
constexpr const char* kScrollRoutine = "ContinueHereAnimation";
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Selector::Reflect(fp::TypeBuilder<Selector>& t) {
  t.Field("scrollRect", &Selector::scrollRect).Field("m_Contents", &Selector::m_Contents);
}

fp::RectTransform* Selector::contents() const {
  if (fp::RectTransform* c = m_Contents.get()) return c;
  fp::ScrollRect* view = scrollRect.get();
  return view ? view->content() : nullptr;
}

std::optional<fp::Vector2> Selector::ScrollTarget(const fp::RectTransform* target) const {
  fp::ScrollRect* view = scrollRect.get();
  fp::RectTransform* content = view ? view->content() : nullptr;
  fp::RectTransform* port = view ? view->viewport() : nullptr;
  if (!target || !content || !port) return std::nullopt;
  // How far the content exceeds the viewport on each axis. An axis at zero or less cannot scroll
  // and is left out of the divisions below.
  const fp::Vector2 overflow{content->rect().width - port->rect().width,
                             content->rect().height - port->rect().height};
  if (overflow.x <= 0 && overflow.y <= 0) return std::nullopt;
  fp::Vector2 spacing{0, 0};
  if (auto* grid = content->gameObject()->GetComponent<fp::GridLayoutGroup>()) spacing = grid->spacing();
  // The entry's pivot as it would sit in the content's first cell; how far the
  // entry is from there is how far the view must move.
  const fp::Rect r = target->rect();
  // The y part is negative because anchored positions go down from the content's top.
  const fp::Vector2 p{spacing.x + target->pivot().x * r.width, -spacing.y - target->pivot().y * r.height};
  const fp::Vector2 d = p - target->anchoredPosition();
  fp::Vector2 at{0, 0};
  // With an overflow of 400, spacing 10 and an entry 100 wide with pivot 0.5, p.x is 60; an entry
  // at x 260 gives d.x = -200 and a position of 0.5.
  if (overflow.x > 0) at.x = Clamp01(-d.x / overflow.x);
  // Vertical positions run from 1 at the top to 0 at the bottom, hence the inversion: an entry 100
  // below the first cell with an overflow of 400 gives 1 - 0.25 = 0.75.
  if (overflow.y > 0) at.y = 1 - Clamp01(d.y / overflow.y);
  return at;
}

void Selector::ContinueHere(fp::RectTransform* target) {
  if (std::optional<fp::Vector2> at = ScrollTarget(target)) scrollRect->SetNormalizedPosition(*at);
}

void Selector::ContinueHereAnimation(fp::RectTransform* target) {
  std::optional<fp::Vector2> at = ScrollTarget(target);
  if (!at) return;
  // Two routines running together would both set the position in the same frame, each towards its
  // own target.
  StopCoroutine(kScrollRoutine);
  StartCoroutine(kScrollRoutine, ScrollTo(*at));
}

fp::Routine Selector::ScrollTo(fp::Vector2 to) {
  const fp::Vector2 from = scrollRect->normalizedPosition();
  for (float t = 0; t < kContinueHereSeconds;) {
    co_await fp::NextFrame{};
    t += fp::Time::deltaTime();
    // Fetched again after each wait, since the view may have gone in the meantime.
    fp::ScrollRect* view = scrollRect.get();
    if (!view) co_return;
    // The cap makes the last step land exactly on the target: at t = 0.42 the quotient would be
    // 1.05 and overshoot.
    const float k = std::min(t / kContinueHereSeconds, 1.0f);
    view->SetNormalizedPosition(from + (to - from) * k);
  }
}

}  // namespace fp::game
