#include "game/util/TransformsExtensions.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp::game {

void TransformsExtensions::MoveBack(fp::Transform* transform) {
  if (transform) transform->SetSiblingIndex(transform->GetSiblingIndex() - 1);
}

void TransformsExtensions::MoveFront(fp::Transform* transform) {
  if (transform) transform->SetSiblingIndex(transform->GetSiblingIndex() + 1);
}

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
  for (fp::Transform* child : std::vector<fp::Transform*>(transform->children()))
    if (fp::IsAlive(child)) fp::Object::DestroyImmediate(child->gameObject());
}

bool TransformsExtensions::IsChild(const fp::Transform* self, const fp::Transform* child) {
  if (!self || !child) return false;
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

}  // namespace fp::game
