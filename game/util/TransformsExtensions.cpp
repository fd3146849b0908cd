/*
 * Edits and searches transform hierarchies, and copies UI rectangles in place. The functions keep
 * no state of their own; the one shared piece is the layoutRebuilder hook, which ResizeChildCount
 * calls after changing a list. Removal is immediate, so child counts and sibling order are already
 * up to date on the next line.
 */
#include "game/util/TransformsExtensions.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace fp::game {

void TransformsExtensions::MoveBack(fp::Transform* transform) {
  if (transform) transform->SetSiblingIndex(transform->GetSiblingIndex() - 1);
}

void TransformsExtensions::MoveFront(fp::Transform* transform) {
  if (transform) transform->SetSiblingIndex(transform->GetSiblingIndex() + 1);
}

// With five children and a length of 3, children 0 and 1 go and the last three stay. A length of 0
// removes the template as well, so a later call to grow the list returns at the first check.
void TransformsExtensions::ResizeChildCount(fp::Transform* list, int length) {
  if (!fp::IsAlive(list) || list->childCount() == 0) return;
  while (list->childCount() > length) {
    int before = list->childCount();
    fp::Object::DestroyImmediate(list->GetChild(0)->gameObject());
    if (list->childCount() >= before) return;  // refused (already being destroyed): don't spin
  }
  if (list->childCount() > 0) {
    while (list->childCount() < length) {
      int before = list->childCount();
      fp::Instantiate(list->GetChild(0)->gameObject(), list, false);
      if (list->childCount() <= before) break;  // the copy failed (logged by Instantiate)
    }
  }
  if (layoutRebuilder) layoutRebuilder(list);
}

void TransformsExtensions::RemoveAllChildren(fp::Transform* transform) {
  if (!fp::IsAlive(transform)) return;
  // Walks a copy of the child list, because each destruction changes the original while the loop
  // runs.
  for (fp::Transform* child : std::vector<fp::Transform*>(transform->children()))
    if (fp::IsAlive(child)) fp::Object::DestroyImmediate(child->gameObject());
}

bool TransformsExtensions::IsChild(const fp::Transform* self, const fp::Transform* child) {
  if (!self || !child) return false;
  // Starting at the parent is what makes a transform not its own child.
  for (const fp::Transform* t = child->parent(); t; t = t->parent())
    if (t == self) return true;
  return false;
}

bool TransformsExtensions::IsChild(const fp::Transform* self, const fp::GameObject* child) {
  return child && IsChild(self, child->transform());
}

fp::Transform* TransformsExtensions::FindChildEvenyDisabled(const fp::Transform* self, std::string_view childName) {
  if (!self) return nullptr;
  for (fp::Transform* child : self->children())
    if (child->gameObject()->name() == childName) return child;
  return nullptr;
}

fp::RectTransform* TransformsExtensions::CloneInPlace(fp::RectTransform* original, fp::Transform* parent) {
  if (!fp::IsAlive(original)) return nullptr;
  fp::Canvas::ForceUpdateCanvases();
  fp::Transform* from = original->transform();
  if (!parent) parent = from->parent();
  const fp::Vector3 position = from->position();
  const fp::Rect size = original->rect();

  fp::GameObject* copy = fp::Instantiate(original->gameObject(), parent, false);
  fp::RectTransform* rt = copy ? copy->GetComponent<fp::RectTransform>() : nullptr;
  if (!rt) return nullptr;
  // Anchors and pivot came with the copy. Against the new parent's rectangle
  // (none at a root: then the size delta is the size), the size delta that gives
  // the original's size, then the anchored position that puts the pivot where
  // the original's is.
  const fp::RectTransform* parentRect = parent ? parent->gameObject()->GetComponent<fp::RectTransform>() : nullptr;
  const fp::Rect within = parentRect ? parentRect->rect() : fp::Rect(0, 0, 0, 0);
  rt->Layout(within);
  rt->SetSizeWithCurrentAnchors(0, size.width);
  rt->SetSizeWithCurrentAnchors(1, size.height);
  fp::Transform* to = copy->transform();
  to->SetPosition(position);
  fp::Rect ignored;
  fp::Vector2 anchorPivot;
  // With an anchored position of zero, Compute yields the point where the pivot would sit with no
  // offset. The difference from the actual local position is the offset to store: local (30, 20)
  // against (10, 5) gives (20, 15).
  fp::RectTransform::Compute(within, rt->anchorMin(), rt->anchorMax(), {0, 0}, rt->sizeDelta(), rt->pivot(), ignored,
                             anchorPivot);
  const fp::Vector3 local = to->localPosition();
  rt->SetAnchoredPosition(fp::Vector2(local.x, local.y) - anchorPivot);
  rt->Layout(within);
  return rt;
}

fp::RectTransform* TransformsExtensions::GetRectTransform(const fp::Component* component) {
  return fp::IsAlive(component) ? component->GetComponent<fp::RectTransform>() : nullptr;
}

}  // namespace fp::game
