/*
 * Keeps a box collider sized to a camera's view. Start makes the box as a child object and calls
 * Update at once; each later Update recomputes its size, so changes to the field of view, aspect
 * or Distance carry through. The enable, disable and destroy handlers act through the same
 * reference, which is empty until Start has run.
 */
#include "game/level/ScreenCollider.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace fp::game {

void ScreenCollider::Reflect(fp::TypeBuilder<ScreenCollider>& t) {
  t.Field("Distance", &ScreenCollider::Distance).Field("Layer", &ScreenCollider::Layer);
}

float ScreenCollider::ViewHeight(const fp::Camera& cam, float distance) {
  if (cam.orthographic()) return 2.0f * cam.orthographicSize();
  // Half the height is distance times the tangent of half the vertical angle: 60 degrees at
  // distance 100 gives 2 * 100 * 0.577, about 115.5.
  return 2.0f * distance * std::tan(glm::radians(cam.fieldOfView()) * 0.5f);
}

void ScreenCollider::Start() {
  camera = GetComponent<fp::Camera>();
  fp::GameObject* made = fp::GameObject::Create("Collider");
  auto* box = made->AddComponent<fp::BoxCollider>();
  // One unit wide and high, so the local scale set in Update is directly the view's width and
  // height.
  box->SetSize({1, 1, BoxDepth});
  box->SetCenter(fp::Vector3(0));
  made->transform()->SetParent(transform(), false);
  quad = made;
  Update();  // sized before anything casts a ray this frame
}

void ScreenCollider::Update() {
  fp::GameObject* q = quad.get();
  const fp::Camera* cam = camera.get();
  if (!q || !cam) return;
  const float h = ViewHeight(*cam, Distance);
  fp::Transform* t = q->transform();
  t->SetLocalPositionAndRotation({0, 0, Distance}, fp::Quaternion(1, 0, 0, 0));
  // A height of 115.5 at aspect 2 gives a width of 231; the depth scale stays 1 to keep BoxDepth.
  t->SetLocalScale({h * cam->aspect(), h, 1});
  if (Layer.IsValid() && q->layer() != Layer.LayerIndex()) q->SetLayer(Layer.LayerIndex());
}

void ScreenCollider::OnEnable() {
  if (fp::GameObject* q = quad.get()) q->SetActive(true);
}

void ScreenCollider::OnDisable() {
  if (fp::GameObject* q = quad.get()) q->SetActive(false);
}

void ScreenCollider::OnDestroy() {
  if (fp::GameObject* q = quad.get()) fp::Object::Destroy(q);
}

}  // namespace fp::game
