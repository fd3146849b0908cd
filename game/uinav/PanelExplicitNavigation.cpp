/*
 * Links the selectables of a panel's direct children to one another by position.
 * ReassignNavigation() collects the candidates, hands the first to the installed start highlight,
 * then asks FindSelectable() for a neighbour in each of four directions and writes the results
 * back as explicit navigation. OnEnable() reaches it directly or through a coroutine, and it is
 * also exposed as an operation. The highlight function and the warned flag are shared by all
 * panels; of the two, only the flag is cleared by the static reset.
 */
#include "game/uinav/PanelExplicitNavigation.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace fp::game {

namespace {
PanelExplicitNavigation::StartHighlight& Highlighter() {
  static PanelExplicitNavigation::StartHighlight h;
  return h;
}

bool& WarnedNoHighlighter() {
  static bool warned = false;
  static const bool resetAdded = [] {
    fp::StaticResets::Add([] { warned = false; });
    return true;
  }();
  (void)resetAdded;
  return warned;
}

// The centre of a candidate in world space: of its rectangle, else its position.
Vector3 WorldCentre(const fp::Selectable* s) {
  const fp::Transform* t = s->transform();
  if (const auto* rt = s->GetComponent<fp::RectTransform>()) {
    // The position is the pivot, which need not be the centre: with the pivot on the left edge of
    // a rect 100 wide, the centre lies 50 to the right.
    Vector2 c = rt->rect().center();
    return t->TransformPoint({c.x, c.y, 0});
  }
  return t->position();
}
}  // namespace

void PanelExplicitNavigation::SetStartHighlight(StartHighlight highlight) { Highlighter() = std::move(highlight); }

void PanelExplicitNavigation::Reflect(fp::TypeBuilder<PanelExplicitNavigation>& t) {
  t.Field("m_OverrideAnyway", &PanelExplicitNavigation::m_OverrideAnyway)
      .Field("m_FristSelectedByDefault", &PanelExplicitNavigation::m_FristSelectedByDefault)
      .Field("m_IgnoreDisabled", &PanelExplicitNavigation::m_IgnoreDisabled)
      .Field("m_ClearHighlightEveryTime", &PanelExplicitNavigation::m_ClearHighlightEveryTime)
      .Field("m_ExecuteOnEnable", &PanelExplicitNavigation::m_ExecuteOnEnable)
      .Field("m_ExecuteDelay", &PanelExplicitNavigation::m_ExecuteDelay)
      .Operation("ReassignNavigation", &PanelExplicitNavigation::ReassignNavigation);
}

void PanelExplicitNavigation::OnEnable() {
  if (!m_ExecuteOnEnable) return;
  int frames = std::max(0, m_ExecuteDelay);
  if (frames == 0)
    ReassignNavigation();
  else
    StartCoroutine(ReassignLater(frames));
}

fp::Routine PanelExplicitNavigation::ReassignLater(int frames) {
  co_await fp::WaitFrames{frames};
  ReassignNavigation();
}

std::vector<fp::Selectable*> PanelExplicitNavigation::GetChildSelectables() const {
  std::vector<fp::Selectable*> out;
  const fp::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    fp::GameObject* child = t->GetChild(i)->gameObject();
    // Parents count too, so with this option an inactive panel yields no candidates at all.
    if (m_IgnoreDisabled && !child->activeInHierarchy()) continue;
    if (fp::Selectable* s = child->GetComponent<fp::Selectable>()) out.push_back(s);
  }
  return out;
}

void PanelExplicitNavigation::ReassignNavigation() {
  std::vector<fp::Selectable*> candidates = GetChildSelectables();
  if (m_FristSelectedByDefault && !candidates.empty()) {
    if (const StartHighlight& h = Highlighter()) {
      h(*candidates.front()->gameObject(), m_ClearHighlightEveryTime);
    } else if (!WarnedNoHighlighter()) {
      WarnedNoHighlighter() = true;
      fp::Log::Warning("[WARN] [UI] PanelExplicitNavigation \"{}\": no panel highlight is installed, \"{}\" gets no "
                       "start focus",
                       gameObject()->name(), candidates.front()->gameObject()->name());
    }
  }
  const Vector3 dirs[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};  // left, right, up, down
  for (fp::Selectable* s : candidates) {
    fp::Navigation n = s->navigation();
    n.m_Mode = fp::NavigationMode::Explicit;
    // Same order as dirs, since d indexes both; the slots point into the copy n, which takes
    // effect only through SetNavigation().
    fp::Ref<fp::Selectable>* slots[4] = {&n.m_SelectOnLeft, &n.m_SelectOnRight, &n.m_SelectOnUp, &n.m_SelectOnDown};
    for (int d = 0; d < 4; ++d) {
      fp::Selectable* found = FindSelectable(s, candidates, dirs[d]);
      // With m_OverrideAnyway a null result is written as well and clears the link; otherwise an
      // existing link survives where no neighbour is found.
      if (found || m_OverrideAnyway) *slots[d] = found;
    }
    s->SetNavigation(n);
  }
}

fp::Selectable* PanelExplicitNavigation::FindSelectable(const fp::Selectable* target,
                                                        const std::vector<fp::Selectable*>& selectables,
                                                        Vector3 localDir) {
  if (!target) return nullptr;
  const fp::Transform* t = target->transform();
  // Rotation alone, without scale, keeps the direction's length, and a turned control looks along
  // its own axes.
  const Vector3 dir = t->rotation() * localDir;
  const Vector3 origin = t->TransformPoint(GetPointOnRectEdge(target->GetComponent<fp::RectTransform>(), {localDir.x, localDir.y}));
  fp::Selectable* best = nullptr;
  float bestScore = 0;
  for (fp::Selectable* s : selectables) {
    if (!s || s == target || !s->IsInteractable()) continue;
    Vector3 v = WorldCentre(s) - origin;
    float d = glm::dot(dir, v);
    // Drops candidates behind the edge point or exactly at a right angle to it; a zero v stops
    // here too, so the division below never has a zero divisor.
    if (d <= 0) continue;
    // For dir (1, 0), a centre at (100, 0) scores 100 / 10000 = 0.01, one at (50, 50) scores 50 /
    // 5000 = 0.01 as well, and one at (50, 0) beats both with 0.02.
    float score = d / glm::dot(v, v);
    // Strictly greater: on a tie the earlier child stays.
    if (!best || score > bestScore) best = s, bestScore = score;
  }
  return best;
}

Vector3 PanelExplicitNavigation::GetPointOnRectEdge(const fp::RectTransform* rect, Vector2 dir) {
  if (!rect) return {0, 0, 0};
  // Scaling the larger component to 1 puts the point on the border: in a 200 by 100 rect centred
  // on zero, (1, 0) gives (100, 0), and (2, 2) becomes (1, 1), the corner (100, 50).
  float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
  if (m > 0) dir /= m;
  fp::Rect r = rect->rect();
  Vector2 c = r.center();
  return {c.x + r.width * dir.x * 0.5f, c.y + r.height * dir.y * 0.5f, 0};
}

}  // namespace fp::game
