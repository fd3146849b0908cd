/*
 * Gives derived components lazily fetched references to their neighbours and a usable camera. Each
 * accessor tries its stored reference first and searches only when that is empty; the camera must
 * also be active and enabled, so it is checked on every read. Destruction and the template test
 * both depend on whether the application is playing.
 */
#include "game/level/SimpleBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace fp::game {

namespace {

bool Usable(const fp::Camera* c) { return c && c->isActiveAndEnabled(); }

// A failed lookup leaves the cache empty, so the search runs again on the next call and finds a
// component added later.
template <class T>
T* Cached(fp::Ref<T>& cache, const fp::Component* self) {
  T* c = cache.get();
  if (!c) {
    c = self->GetComponent<T>();
    cache = c;
  }
  return c;
}

}  // namespace

fp::Transform* SimpleBehaviour::transform() {
  fp::Transform* t = _transform.get();
  if (!t) {
    t = fp::Component::transform();
    _transform = t;
  }
  return t;
}

fp::Camera* SimpleBehaviour::camera() {
  // Dropped before the refill test below; otherwise a camera that is switched off but still exists
  // would keep being returned.
  if (_camera && !Usable(_camera.get())) _camera.Reset();
  if (!_camera) _camera = FindCamera();
  return _camera.get();
}

fp::Camera* SimpleBehaviour::FindCamera() {
  // A camera that went inactive or disabled is never handed out: a read after
  // the cached one is switched off must find another one or none.
  if (Usable(_camera.get())) return _camera.get();
  // From here the search goes from cheapest and most specific to the scan of all loaded cameras.
  // The result is not stored here; camera() does that.
  if (fp::Camera* own = GetComponent<fp::Camera>(); Usable(own)) return own;
  if (fp::Camera* c = fp::Camera::main(); Usable(c)) return c;
  if (fp::Camera* c = fp::Camera::current(); Usable(c)) return c;
  for (fp::Camera* c : fp::FindObjectsOfType<fp::Camera>())
    if (Usable(c)) return c;
  return nullptr;
}

fp::Rigidbody* SimpleBehaviour::rigidbody() { return Cached(_rigidbody, this); }
fp::Collider* SimpleBehaviour::collider() { return Cached(_collider, this); }
fp::Animator* SimpleBehaviour::animator() { return Cached(_animator, this); }

void SimpleBehaviour::Destroy(fp::Object* target) {
  if (!target) return;
  if (fp::Application::isPlaying())
    fp::Object::Destroy(target);
  else
    fp::Object::DestroyImmediate(target);
}

bool SimpleBehaviour::isPrefab() const {
  // A running game answers false before the object is looked at; otherwise a component without an
  // object also gives false.
  if (fp::Application::isPlaying()) return false;
  return gameObject() && gameObject()->isTemplate();
}

}  // namespace fp::game
