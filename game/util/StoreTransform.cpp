/*
 * Copies a transform's world pose, local scale and parent, and later writes them back.
 */
#include "game/util/StoreTransform.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

StoreTransform::StoreTransform(const fp::Transform* t) {
  if (!t) return;
  position = t->position();
  rotation = t->rotation();
  localScale = t->localScale();
  parent = t->parent();
}

void StoreTransform::ApplyTo(fp::Transform* t) const {
  if (!t) return;
  // Parent first: the local scale is relative to it, and the world pose set next overrides
  // whatever the re-parenting left.
  t->SetParent(parent.get(), true);
  t->SetPositionAndRotation(position, rotation);
  t->SetLocalScale(localScale);
}

void StoreTransform::Reflect(fp::StructBuilder<StoreTransform>& s) {
  s.Field("position", &StoreTransform::position)
      .Field("rotation", &StoreTransform::rotation)
      .Field("localScale", &StoreTransform::localScale)
      .Field("parent", &StoreTransform::parent);
}

}  // namespace fp::game
