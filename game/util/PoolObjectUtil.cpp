/*
 * Releases an object by asking its PoolInstance tag for an owning pool: that pool takes it back
 * through Free, and without one the object is destroyed, at the end of the frame or at once.
 */
#include "game/util/PoolObjectUtil.h"

#include "game/util/PoolInstance.h"
#include "game/util/PoolObject.h"

namespace fp::game {

namespace {
PoolObject* OwningPool(fp::GameObject* object) {
  // An untagged object and one whose pool is gone both give null.
  auto* tag = object->GetComponent<PoolInstance>();
  return tag ? tag->pool.get() : nullptr;
}
}  // namespace

void PoolObjectUtil::DestroyOrFree(fp::GameObject* object) {
  if (!fp::IsAlive(object)) return;
  if (PoolObject* pool = OwningPool(object))
    pool->Free(object);
  else
    fp::Object::Destroy(object);
}

void PoolObjectUtil::DestroyImmediateOrFree(fp::GameObject* object) {
  if (!fp::IsAlive(object)) return;
  if (PoolObject* pool = OwningPool(object))
    pool->Free(object);
  else
    fp::Object::DestroyImmediate(object);
}

}  // namespace fp::game
