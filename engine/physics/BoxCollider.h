#pragma once
// A box: `center` and `size` in the object's local space (scaled by the transform).

#include "engine/physics/Collider.h"

namespace fp {

class BoxCollider final : public Collider {
  FP_OBJECT(BoxCollider, Collider)
public:
  Vector3 center() const { return m_Center; }
  void SetCenter(const Vector3& c);
  Vector3 size() const { return m_Size; }
  void SetSize(const Vector3& s);

  bool GetGeometry(ColliderGeometry& out) const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);

private:
  Vector3 m_Center{0};
  Vector3 m_Size{1};
};

}  // namespace fp
