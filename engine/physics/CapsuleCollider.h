#pragma once
// A capsule along a local axis (`direction` 0 X, 1 Y, 2 Z): `height` is the whole
// length, caps included (never less than two radii); the radius scales with the
// larger of the two other axes of the object's scale, the height with its own.

#include "engine/physics/Collider.h"

namespace fp {

class CapsuleCollider final : public Collider {
  FP_OBJECT(CapsuleCollider, Collider)
public:
  Vector3 center() const { return m_Center; }
  void SetCenter(const Vector3& c);
  float radius() const { return m_Radius; }
  void SetRadius(float r);
  float height() const { return m_Height; }
  void SetHeight(float h);
  int direction() const { return m_Direction; }
  // 0, 1 or 2; anything else is refused with a logged error.
  void SetDirection(int axis);

  bool GetGeometry(ColliderGeometry& out) const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
  Vector3 m_Center{0};
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  int m_Direction = 1;
};

}  // namespace fp
