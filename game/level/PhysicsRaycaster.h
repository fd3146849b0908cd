#pragma once
// A pointer-event module for the camera on its object: the UI event system asks
// it for the 3D colliders under a pointer (nearest first), so that objects with
// colliders can take pointer events directly. World hits rank below the UI's.

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/BaseRaycaster.h"

#include <vector>

namespace fp {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class PhysicsRaycaster : public fp::BaseRaycaster {
  FP_OBJECT(PhysicsRaycaster, fp::BaseRaycaster)
public:
  static void Reflect(fp::TypeBuilder<PhysicsRaycaster>& t);

  // Depth given to a raycaster without a camera (2^24 - 1).
  static constexpr int kNoCameraDepth = 16777215;

  // The camera of the same object, looked up when absent.
  fp::Camera* eventCamera() const override;
  int depth() const;
  // The camera's culling mask AND eventMask; every layer without a camera.
  int finalEventMask() const;
  int eventMask() const { return m_EventMask; }
  void SetEventMask(int mask) { m_EventMask = mask; }
  // 0: every hit along the ray; otherwise at most that many (a reused buffer).
  int maxRayIntersections() const { return m_MaxRayIntersections; }
  void SetMaxRayIntersections(int n) { m_MaxRayIntersections = n; }

  // Hits of the last ray cast.
  int hitCount() const { return HitCount; }
  bool GetRaycast(int index, fp::RaycastHit& hit) const;

  void Raycast(const fp::PointerEventData& eventData, std::vector<fp::RaycastResult>& results) override;

  mutable fp::Ref<fp::Camera> m_EventCamera;
  int m_EventMask = -1;  // all layers
  int m_MaxRayIntersections = 0;
  int m_LastMaxRayIntersections = 0;
  std::vector<fp::RaycastHit> m_Hits;
  int HitCount = 0;
};

}  // namespace fp::game
