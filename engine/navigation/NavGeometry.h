#pragma once
// Internal to engine/navigation: triangle helpers shared by the geometry components.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace fp::nav {

// Appends the quad a-b-c-d (a convex polygon in order, either winding) as two
// triangles whose front faces `outward`.
void AppendQuad(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices, const Vector3& a, const Vector3& b,
                const Vector3& c, const Vector3& d, const Vector3& outward);

}  // namespace fp::nav
