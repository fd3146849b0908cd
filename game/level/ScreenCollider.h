#pragma once
// A collider plane that fills its camera's view at a fixed distance, so that a
// pointer ray always hits something (the controller's drags and the carry keep
// a point under the finger even over empty sky). Made when the component first
// runs, as the camera's child "Collider"; resized every frame to the view at
// `Distance` (orthographic or perspective, at the camera's aspect), and kept on
// `Layer`. It follows the component: shown and hidden with it, destroyed with it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Shell/SingleLayer.h"

namespace fp {
class Camera;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class ScreenCollider : public fp::Behaviour {
  FP_OBJECT(ScreenCollider, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<ScreenCollider>& t);

  static constexpr float BoxDepth = 0.1f;  // thickness of the plane's box, world units

  // The visible height at `distance` in front of the camera, world units.
  static float ViewHeight(const fp::Camera& camera, float distance);
  fp::GameObject* plane() const { return quad.get(); }

  float Distance = 100.0f;  // world units in front of the camera
  SingleLayer Layer{0};

protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  fp::Ref<fp::Camera> camera;
  fp::Ref<fp::GameObject> quad;
};

}  // namespace fp::game

// Content, on the level camera's object:
//   {"type": "ScreenCollider", "fields": {"Distance": 100, "Layer": {"m_LayerIndex": 0}}}
