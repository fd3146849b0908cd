/*
 * Keeps a box as centre and half size and derives its corners on demand. Growing it to include a
 * point or box goes through the corners and back via SetMinMax.
 */
#pragma once
// Axis-aligned box: centre and extents (half sizes), in world units.

#include "engine/core/Math.h"

namespace fp {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  // A default box is a point at the origin, which stays included: adding (4, 4, 4) gives centre 2,
  // extents 2.
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // The amount is added to the full size: Expand(2) turns size 4 into 6.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  bool Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
  }
  // Boxes that merely touch count as intersecting.
  bool Intersects(const Bounds& b) const {
    Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace fp
