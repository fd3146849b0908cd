#pragma once
// A sphere: `center` in local space; the radius scales with the largest axis of
// the object's scale, so the sphere stays round.

#include "engine/physics/Collider.h"

namespace fp {

class SphereCollider final : public Collider {
  FP_OBJECT(SphereCollider, Collider)
public:
  Vector3 center() const { return m_Center; }
  void SetCenter(const Vector3& c);
  float radius() const { return m_Radius; }
  void SetRadius(float r);

  bool GetGeometry(ColliderGeometry& out) const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);

private:
  Vector3 m_Center{0};
  float m_Radius = 0.5f;
};

}  // namespace fp
