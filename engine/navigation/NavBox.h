#pragma once
// A box of navigation geometry (floors with thickness, walls, obstacles), in the
// object's local space. Its top face is walkable where it is wide enough; the other
// faces are obstacles.
//   {"type": "NavBox", "fields": {"m_Center": [0, -0.1, 0], "m_Size": [10, 0.2, 10]}}

#include "engine/core/Component.h"
#include "engine/navigation/INavGeometrySource.h"

namespace fp {

class NavBox : public Component, public INavGeometrySource {
  FP_OBJECT(NavBox, Component)
public:
  Vector3 center() const { return m_Center; }
  Vector3 size() const { return m_Size; }
  void SetCenter(const Vector3& c) { m_Center = c; }
  void SetSize(const Vector3& s) { m_Size = s; }

  void GetTriangles(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) const override;

  static void Reflect(TypeBuilder<NavBox>& t);

private:
  Vector3 m_Center{0};
  Vector3 m_Size{1};
};

}  // namespace fp
