#pragma once
// The level-play components' common base: cached access to the components a
// scene object usually carries (each fetched on first use and again once the
// cached one is destroyed), the camera the component works with, and
// destruction that is deferred while the game runs.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fp {
class Animator;
class Camera;
class Collider;
class Rigidbody;
class Transform;
}  // namespace fp

namespace fp::game {

class SimpleBehaviour : public fp::Behaviour {
  FP_OBJECT(SimpleBehaviour, fp::Behaviour)
public:
  // Hides Component::transform() for derived classes; same object, cached.
  fp::Transform* transform();
  // The cached camera, dropped once it is no longer active and enabled; refilled
  // through FindCamera(). Null when the loaded scenes have no usable camera.
  fp::Camera* camera();
  // The cached camera, else a camera on this object, Camera::main(),
  // Camera::current(), then any active and enabled camera of the loaded scenes.
  fp::Camera* FindCamera();
  fp::Rigidbody* rigidbody();
  fp::Collider* collider();
  fp::Animator* animator();

  // Deferred to the frame end while the game runs; immediate otherwise (tools).
  static void Destroy(fp::Object* target);
  // The engine's delayed form stays reachable under the same name.
  static void Destroy(fp::Object* target, float delaySeconds) { fp::Object::Destroy(target, delaySeconds); }

protected:
  // A base only: content names the derived components.
  SimpleBehaviour() = default;

  // True for a component of an object template (prefab contents); never while playing.
  bool isPrefab() const;

  template <class T>
  static T* GetOrAddComponent(fp::GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (T* existing = gameObject->GetComponent<T>()) return existing;
    return gameObject->AddComponent<T>();
  }

private:
  fp::Ref<fp::Transform> _transform;
  fp::Ref<fp::Camera> _camera;
  fp::Ref<fp::Rigidbody> _rigidbody;
  fp::Ref<fp::Collider> _collider;
  fp::Ref<fp::Animator> _animator;
};

}  // namespace fp::game
