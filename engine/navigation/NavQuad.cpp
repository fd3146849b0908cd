/*
 * Describes a flat rectangle as navigation triangles in the object's local space.
 */
#include "engine/navigation/NavQuad.h"

#include "engine/assets/Reflect.h"
#include "engine/navigation/NavGeometry.h"

namespace fp {

void NavQuad::Reflect(TypeBuilder<NavQuad>& t) {
  t.Field("m_Center", &NavQuad::m_Center).Field("m_Size", &NavQuad::m_Size);
}

void NavQuad::GetTriangles(std::vector<Vector3>& v, std::vector<uint32_t>& i) const {
  // The second size component runs along z. A negative size is made positive: -30 gives a half
  // size of 15.
  float hx = std::abs(m_Size.x) * 0.5f, hz = std::abs(m_Size.y) * 0.5f;
  const Vector3& c = m_Center;
  nav::AppendQuad(v, i, c + Vector3(-hx, 0, -hz), c + Vector3(-hx, 0, hz), c + Vector3(hx, 0, hz),
                  c + Vector3(hx, 0, -hz), {0, 1, 0});
}

}  // namespace fp
