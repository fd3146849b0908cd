/*
 * Destroys the whole game object, not just this component. Content reaches the method Destroy
 * under the operation name "DestroySelf".
 */
#include "game/flow/DestroySelf.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace fp::game {

void DestroySelf::Reflect(fp::TypeBuilder<DestroySelf>& t) { t.Operation("DestroySelf", &DestroySelf::Destroy); }

void DestroySelf::Destroy() { fp::Object::Destroy(gameObject()); }

}  // namespace fp::game
