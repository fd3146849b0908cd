#pragma once
// A flat rectangle of navigation geometry lying in the object's local XZ plane,
// facing local +Y (a floor without thickness).
//   {"type": "NavQuad", "fields": {"m_Center": [0, 0, 0], "m_Size": [30, 30]}}

#include "engine/core/Component.h"
#include "engine/navigation/INavGeometrySource.h"

namespace fp {

class NavQuad : public Component, public INavGeometrySource {
  FP_OBJECT(NavQuad, Component)
public:
  Vector3 center() const { return m_Center; }
  Vector2 size() const { return m_Size; }  // along local x and z
  void SetCenter(const Vector3& c) { m_Center = c; }
  void SetSize(const Vector2& s) { m_Size = s; }

  void GetTriangles(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) const override;

  static void Reflect(TypeBuilder<NavQuad>& t);

private:
  Vector3 m_Center{0};
  Vector2 m_Size{1, 1};
};

}  // namespace fp
