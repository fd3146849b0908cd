/*
 * Turns a box given by centre and size into six quads for a navigation build, each passed with its
 * outward normal so that AppendQuad can settle the winding.
 */
#include "engine/navigation/NavBox.h"

#include "engine/assets/Reflect.h"
#include "engine/navigation/NavGeometry.h"

namespace fp {

void NavBox::Reflect(TypeBuilder<NavBox>& t) { t.Field("m_Center", &NavBox::m_Center).Field("m_Size", &NavBox::m_Size); }

void NavBox::GetTriangles(std::vector<Vector3>& v, std::vector<uint32_t>& i) const {
  // The absolute value keeps n below x for a negative size: y size -0.2 at centre -0.1 still spans
  // -0.2 to 0.
  Vector3 h = glm::abs(m_Size) * 0.5f;
  Vector3 n = m_Center - h, x = m_Center + h;
  using nav::AppendQuad;
  AppendQuad(v, i, {n.x, x.y, n.z}, {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, x.y, n.z}, {0, 1, 0});
  AppendQuad(v, i, {n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, n.y, x.z}, {n.x, n.y, x.z}, {0, -1, 0});
  AppendQuad(v, i, {n.x, n.y, n.z}, {n.x, x.y, n.z}, {x.x, x.y, n.z}, {x.x, n.y, n.z}, {0, 0, -1});
  AppendQuad(v, i, {n.x, n.y, x.z}, {x.x, n.y, x.z}, {x.x, x.y, x.z}, {n.x, x.y, x.z}, {0, 0, 1});
  AppendQuad(v, i, {n.x, n.y, n.z}, {n.x, n.y, x.z}, {n.x, x.y, x.z}, {n.x, x.y, n.z}, {-1, 0, 0});
  AppendQuad(v, i, {x.x, n.y, n.z}, {x.x, x.y, n.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z}, {1, 0, 0});
}

}  // namespace fp
