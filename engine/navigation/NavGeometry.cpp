/*
 * Splits a quad into two triangles wound to face a given direction, whichever way its corners run.
 */
#include "engine/navigation/NavGeometry.h"

namespace fp::nav {

void AppendQuad(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices, const Vector3& a, const Vector3& b,
                const Vector3& c, const Vector3& d, const Vector3& outward) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // A zero product counts as facing out and keeps the given order.
  bool facesOut = glm::dot(glm::cross(b - a, c - a), outward) >= 0;
  const uint32_t order[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};
  for (uint32_t i : order[facesOut ? 1 : 0]) indices.push_back(base + i);
}

}  // namespace fp::nav
