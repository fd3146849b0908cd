/*
 * Hands requests to destroy an object, or to keep it across scene changes, to the current engine's
 * lifecycle and scene services, ignoring null, and holds the root type record.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace fp {

Object::~Object() = default;

const TypeInfo& Object::StaticType() {
  static const TypeInfo info{"Object", nullptr, 0, 0, nullptr};
  return info;
}

void Object::Destroy(Object* obj, float delaySeconds) {
  if (!obj) return;
  Engine::Current().lifecycle().RequestDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj) return;
  Engine::Current().lifecycle().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  Engine::Current().scenes().DontDestroyOnLoad(obj);
}

}  // namespace fp
