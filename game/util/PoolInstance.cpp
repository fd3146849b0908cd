/*
 * Hands a copy back to its pool or destroys it; FreeInstance is also registered as an operation
 * under its own name.
 */
#include "game/util/PoolInstance.h"

#include "game/util/PoolObject.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void PoolInstance::Reflect(fp::TypeBuilder<PoolInstance>& t) {
  t.Field("pool", &PoolInstance::pool).Operation("FreeInstance", &PoolInstance::FreeInstance);
}

void PoolInstance::FreeInstance() {
  if (PoolObject* p = pool.get())
    p->Free(gameObject());
  else
    fp::Object::Destroy(gameObject());
}

}  // namespace fp::game
