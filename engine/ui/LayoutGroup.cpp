/*
 * Gathers the children a layout group drives, stores the sizes the group asks for and writes the
 * children's rects. The horizontal calculation has to run before anything reads rectChildren_,
 * since only it refills that list. Enabling registers the group with LayoutRebuilder, and changed
 * settings mark its layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

namespace fp {

void RectOffset::Reflect(StructBuilder<RectOffset>& s) {
  s.Field("m_Left", &RectOffset::m_Left)
      .Field("m_Right", &RectOffset::m_Right)
      .Field("m_Top", &RectOffset::m_Top)
      .Field("m_Bottom", &RectOffset::m_Bottom);
}

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

void LayoutGroup::OnEnable() { LayoutRebuilder::Track(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Untrack(this); }
void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::SetPadding(const RectOffset& p) {
  if (p == m_Padding) return;
  m_Padding = p;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  if (a == m_ChildAlignment) return;
  m_ChildAlignment = a;
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The vertical pass reuses this list, so both axes work on the same children.
  rectChildren_.clear();
  for (Transform* child : transform()->children()) {
    GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) continue;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    bool ignored = false;
    // One active ignorer among the components is enough to leave the child out; a disabled one has
    // no say.
    for (Component* c : go->components())
      if (auto* i = dynamic_cast<ILayoutIgnorer*>(c);
          i && (!c->isBehaviour() || static_cast<Behaviour*>(c)->isActiveAndEnabled()) && i->ignoreLayout())
        ignored = true;
    if (!ignored) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // Value 5, for example, gives column 2 and row 1, so 1 along x and 0.5 along y.
  int a = int(m_ChildAlignment);
  // TextAnchor runs upper left .. lower right, three per row.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  float required = requiredSpaceWithoutPadding + float(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
  // In a width of 200 with padding 10 on both sides, centred content of 100 leaves 80 and starts
  // at 10 + 40 = 50. Content that is too large makes this negative, so centred content overflows
  // both ends equally.
  float surplus = available - required;
  return float(axis == 0 ? m_Padding.m_Left : m_Padding.m_Top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  Vector2 aMin = child->anchorMin(), aMax = child->anchorMax();
  Vector2 sd = child->sizeDelta(), ap = child->anchoredPosition();
  Vector2 pivot = child->pivot();
  if (axis == 0) {
    // With both anchors on one edge, the size delta is the size itself. The anchored position is
    // that of the pivot: pos 30, size 100 and pivot 0.5 give 80.
    aMin.x = aMax.x = 0;
    sd.x = size;
    ap.x = pos + size * pivot.x;
  } else {
    aMin.y = aMax.y = 1;
    sd.y = size;
    // Local y points up while pos counts down from the top: pos 10, size 40 and pivot 0.5 give
    // -30.
    ap.y = -pos - size * (1 - pivot.y);
  }
  child->SetAnchors(aMin, aMax);
  child->SetSizeDelta(sd);
  child->SetAnchoredPosition(ap);
  // Updates the child's rect at once, so a nested group laid out next reads its new size.
  if (RectTransform* self = rectTransform()) child->Layout(self->rect());
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  if (!child) return;
  SetChildAlongAxis(child, axis, pos, axis == 0 ? child->rect().width : child->rect().height);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("m_Padding", &LayoutGroup::m_Padding).Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
}

}  // namespace fp
