/*
 * Collects the rects whose layout is out of date and recomputes them in RebuildPending. Explicit
 * marks are stored in g_marked as the outermost rect of their group chain. Tracked controllers are
 * also polled: a hash of what surrounds them is compared with the one taken after the previous
 * rebuild, which catches changes nobody marked. ForceRebuildLayoutImmediate does the work for one
 * root, finishing the horizontal axis before the vertical one.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fp {

namespace {

// A controller being polled, with its hash as of the last RebuildPending; 0 stands for not hashed
// yet.
struct Tracked {
  Ref<Component> controller;
  uint64_t signature = 0;
};

std::vector<Ref<RectTransform>> g_marked;
std::vector<Tracked> g_tracked;
bool g_resetAdded = false;

// The flag stays set when the lists are cleared, so the callback is added only once.
void EnsureReset() {
  if (g_resetAdded) return;
  g_resetAdded = true;
  StaticResets::Add([] {
    g_marked.clear();
    g_tracked.clear();
  });
}

bool Live(const Component* c) {
  return c && (!c->isBehaviour() || static_cast<const Behaviour*>(c)->isActiveAndEnabled());
}

template <class I>
bool Has(const GameObject* go) {
  for (Component* c : go->components())
    if (dynamic_cast<I*>(c) && Live(c)) return true;
  return false;
}

// A root canvas's rect belongs to the screen; everything else follows its anchors.
bool IsRootCanvasRect(const RectTransform* rt) {
  const Canvas* c = rt->GetComponent<Canvas>();
  return c && c->enabled() && c->isRootCanvas();
}

// Works from the top down, because each rect is computed from its parent's finished one. Children
// of an object without a RectTransform are laid out against an empty rect.
void LayoutRects(Transform* t) {
  RectTransform* self = t->gameObject()->GetComponent<RectTransform>();
  for (Transform* child : t->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) rt->Layout(self ? self->rect() : Rect());
    LayoutRects(child);
  }
}

void RelayoutFrom(RectTransform* rt) {
  if (!IsRootCanvasRect(rt)) rt->Layout(rt->parentRect());
  LayoutRects(rt->transform());
}

// Children come before their parent, so a group adds up sizes that are already current. SetLayout
// goes the other way, as a child's space depends on its parent's.
void CalculateInputs(Transform* t, int axis) {
  if (!t->gameObject()->activeInHierarchy()) return;
  for (Transform* child : t->children()) CalculateInputs(child, axis);
  for (Component* c : t->gameObject()->components())
    if (auto* e = dynamic_cast<ILayoutElement*>(c); e && Live(c)) {
      if (axis == 0) e->CalculateLayoutInputHorizontal();
      else e->CalculateLayoutInputVertical();
    }
}

void SetLayout(Transform* t, int axis) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  // Fitters of the rect itself first, then its group (which reads the rect's size).
  std::vector<Component*> self, groups;
  for (Component* c : go->components()) {
    if (!Live(c)) continue;
    // A self controller is an ILayoutController as well, so this test has to come first; otherwise
    // fitters would land among the groups.
    if (dynamic_cast<ILayoutSelfController*>(c)) self.push_back(c);
    else if (dynamic_cast<ILayoutController*>(c)) groups.push_back(c);
  }
  for (Component* c : self) {
    auto* lc = dynamic_cast<ILayoutController*>(c);
    axis == 0 ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
  }
  for (Component* c : groups) {
    auto* lc = dynamic_cast<ILayoutController*>(c);
    axis == 0 ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
  }
  for (Transform* child : t->children()) SetLayout(child, axis);
}

// Hashes the controller's own and parent rect sizes, then each child's identity, active flag and
// size delta. Mixing depends on order, so reordering children changes the result, while merely
// moving a child does not.
uint64_t Signature(const Component* c) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto mixf = [&mix](float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    mix(u);
  };
  const GameObject* go = c->gameObject();
  if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
    mixf(rt->rect().width), mixf(rt->rect().height);
    mixf(rt->parentRect().width), mixf(rt->parentRect().height);
  }
  for (Transform* child : go->transform()->children()) {
    mix(child->gameObject()->GetInstanceID());
    mix(child->gameObject()->activeSelf() ? 1 : 2);
    if (const RectTransform* crt = child->gameObject()->GetComponent<RectTransform>())
      mixf(crt->sizeDelta().x), mixf(crt->sizeDelta().y);
  }
  return h;
}

// The outermost rect of the chain of layout groups above `rt` (rt itself when its
// parent is not a group).
RectTransform* LayoutRoot(RectTransform* rt) {
  // Climbs while the parent has a rect and an active group. An item in a row inside a column on a
  // plain panel yields the column, since a new item size can change every group on the way up.
  RectTransform* root = rt;
  for (Transform* p = rt->transform()->parent(); p; p = p->parent()) {
    GameObject* go = p->gameObject();
    RectTransform* prt = go->GetComponent<RectTransform>();
    if (!prt || !Has<ILayoutGroup>(go)) break;
    root = prt;
  }
  return root;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (!rt || !rt->gameObject()->activeInHierarchy()) return;
  Transform* t = rt->transform();
  // Brings the rects up to date before any group reads them. The same call after each axis carries
  // new sizes to descendants that merely follow their anchors, so vertical inputs see final
  // widths.
  RelayoutFrom(rt);
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(t, axis);
    SetLayout(t, axis);
    RelayoutFrom(rt);
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
  if (!rt) return;
  EnsureReset();
  RectTransform* root = LayoutRoot(rt);
  // Marks are stored as roots, so several changed children of one group cost a single rebuild.
  for (const Ref<RectTransform>& m : g_marked)
    if (m.get() == root) return;
  g_marked.emplace_back(root);
}

bool LayoutRebuilder::IsMarked(const RectTransform* rt) {
  if (!rt) return false;
  const RectTransform* root = LayoutRoot(const_cast<RectTransform*>(rt));
  for (const Ref<RectTransform>& m : g_marked)
    if (m.get() == root) return true;
  return false;
}

void LayoutRebuilder::Track(Component* controller) {
  EnsureReset();
  g_tracked.push_back({Ref<Component>(controller), 0});
  if (RectTransform* rt = controller->GetComponent<RectTransform>()) MarkLayoutForRebuild(rt);
}

void LayoutRebuilder::Untrack(Component* controller) {
  // Entries whose controller no longer exists are dropped along the way.
  g_tracked.erase(std::remove_if(g_tracked.begin(), g_tracked.end(),
                                 [controller](const Tracked& t) { return !t.controller || t.controller.get() == controller; }),
                  g_tracked.end());
  // What it drove lays out again without it (a group's parent may fit its size).
  if (RectTransform* rt = controller->GetComponent<RectTransform>()) MarkLayoutForRebuild(rt);
}

void LayoutRebuilder::RebuildPending() {
  // Polling only adds marks here; the rebuild follows once for all of them.
  for (Tracked& t : g_tracked) {
    Component* c = t.controller.get();
    if (!c || !Live(c)) continue;
    uint64_t s = Signature(c);
    if (s != t.signature)
      if (RectTransform* rt = c->GetComponent<RectTransform>()) MarkLayoutForRebuild(rt);
  }
  if (!g_marked.empty()) {
    // Outer layouts first: an inner one marked on its own is then rebuilt inside its
    // parent's rect as it now is.
    std::vector<Ref<RectTransform>> marked;
    // Swapping leaves g_marked free to take new marks during the rebuild without disturbing the
    // loop over this list.
    marked.swap(g_marked);
    auto depth = [](const RectTransform* rt) {
      int d = 0;
      for (Transform* p = rt->transform(); p; p = p->parent()) ++d;
      return d;
    };
    std::stable_sort(marked.begin(), marked.end(), [&](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
      // Depth counts the rect and its ancestors, so a root at depth 2 is rebuilt before one at 5.
      // Emptied references sort first and are skipped below.
      return (a ? depth(a.get()) : 0) < (b ? depth(b.get()) : 0);
    });
    for (const Ref<RectTransform>& rt : marked)
      if (rt) ForceRebuildLayoutImmediate(rt.get());
    g_marked.clear();  // marks made by the rebuild itself are already satisfied
  }
  // Hashes are taken after the rebuild because groups write their children's size deltas; an
  // earlier hash would make those writes look like a new change on the next call.
  for (Tracked& t : g_tracked)
    if (Component* c = t.controller.get(); c && Live(c)) t.signature = Signature(c);
}

}  // namespace fp
