/*
 * Answers geometric questions about one world-space shape: distance, ray entry, containment and
 * bounds. Point and ray tests on boxes and capsules first undo position and rotation, so the maths
 * runs along local axes, and ray normals are rotated back. Only WorldBounds handles meshes; the
 * other queries return a fixed 0 or false for them. A ray that starts inside a shape reports no
 * hit.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fp {

namespace {
// Points on the surface, or less than this far under it, do not count as contained.
constexpr float kInsideTolerance = 1e-5f;

Vector3 AxisVector(int axis) {
  Vector3 v(0);
  v[std::clamp(axis, 0, 2)] = 1;
  return v;
}
}  // namespace

// t runs from -1 to 1 over the straight part, with 0 at the centre; the caps reach one radius
// further.
Vector3 ColliderGeometry::CapsuleAxisPoint(float t) const {
  return position + rotation * (AxisVector(axis) * (halfHeight * t));
}

float ColliderGeometry::DistanceToSolid(const Vector3& p) const {
  switch (shape) {
    case ColliderShape::Box: {
      Vector3 local = glm::inverse(rotation) * (p - position);
      // Only the axes on which the point sticks out count: with half extents 1, the local point
      // (4,5,0) gives (3,4,0) and distance 5. Inside, all are 0.
      Vector3 outside = glm::max(glm::abs(local) - halfExtents, Vector3(0));
      return glm::length(outside);
    }
    case ColliderShape::Sphere:
      return std::max(0.0f, glm::length(p - position) - radius);
    case ColliderShape::Capsule: {
      Vector3 local = glm::inverse(rotation) * (p - position);
      Vector3 onAxis(0);
      int a = std::clamp(axis, 0, 2);
      // The nearest point of the capsule's inner segment; the distance to it less the radius is
      // the distance to the surface.
      onAxis[a] = std::clamp(local[a], -halfHeight, halfHeight);
      return std::max(0.0f, glm::length(local - onAxis) - radius);
    }
    case ColliderShape::Mesh:
      break;
  }
  return 0;
}

namespace {
// Entry of the ray into a sphere of radius r centred at c: the smaller root of
// |o + t d - c|^2 = r^2 when it is not negative.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  Vector3 oc = o - c;
  // d must have unit length, as the quadratic is solved without its leading factor. From (0,0,-5)
  // along +z to a unit sphere at the origin: b = -5, cc = 24, disc = 1, t = 4.
  float b = glm::dot(oc, d);
  float cc = glm::dot(oc, oc) - r * r;
  if (cc > 0 && b > 0) return false;  // outside and heading away
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  // From inside the sphere the smaller root is negative, so there is no hit. t has been
  // overwritten even then.
  return t >= 0;
}
}  // namespace

bool ColliderGeometry::Raycast(const Vector3& origin, const Vector3& dir, float maxT, float& t,
                               Vector3& normal) const {
  switch (shape) {
    case ColliderShape::Box: {
      Quaternion inv = glm::inverse(rotation);
      Vector3 o = inv * (origin - position), d = inv * dir;
      // Slab test: the ray is inside the box while it is between all three pairs of faces, from
      // the latest entry to the earliest exit. Half extents 1 and a ray from (-3,0,0) along +x
      // give entry 2, exit 4 and axis 0.
      float tEnter = -std::numeric_limits<float>::max(), tExit = std::numeric_limits<float>::max();
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is between them all along or never, and dividing
        // by d[i] would be meaningless.
        if (std::abs(d[i]) < 1e-12f) {
          if (std::abs(o[i]) > halfExtents[i]) return false;
          continue;
        }
        float t1 = (-halfExtents[i] - o[i]) / d[i], t2 = (halfExtents[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
          tEnter = t1;
          axis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
      }
      // A negative entry means that the origin is inside the box or the box lies behind; axis
      // stays -1 only for a zero direction.
      if (axis < 0 || tEnter < 0 || tEnter > maxT) return false;
      Vector3 n(0);
      // The face that was entered looks against the ray.
      n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
      t = tEnter;
      normal = rotation * n;
      return true;
    }
    case ColliderShape::Sphere: {
      if (!RaySphere(origin, dir, position, radius, t) || t > maxT) return false;
      normal = (origin + dir * t - position) / radius;
      return true;
    }
    case ColliderShape::Capsule: {
      // The capsule is a finite cylinder and two end spheres: the first entry into
      // any of them is the entry into the whole.
      Quaternion inv = glm::inverse(rotation);
      Vector3 o = inv * (origin - position), d = inv * dir;
      int a = std::clamp(axis, 0, 2);
      Vector3 e = AxisVector(a);
      Vector3 onAxis = e * std::clamp(o[a], -halfHeight, halfHeight);
      // Needed because a ray starting inside the cylinder could still enter an end sphere, which
      // would be reported as a hit.
      if (glm::length(o - onAxis) < radius) return false;  // starts inside
      float best = std::numeric_limits<float>::max();
      Vector3 bestNormal(0);
      // Dropping the part along the axis leaves a ray against a circle. dp is generally shorter
      // than 1, so the full quadratic with qa is used.
      Vector3 op = o - e * o[a], dp = d - e * d[a];
      float qa = glm::dot(dp, dp), qb = glm::dot(op, dp), qc = glm::dot(op, op) - radius * radius;
      // A ray along the axis cannot enter through the side, so only the end spheres are left to
      // test.
      if (qa > 1e-12f) {
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
          float tc = (-qb - std::sqrt(disc)) / qa;
          float along = o[a] + d[a] * tc;
          // Beyond the straight part the endless cylinder is not the capsule's surface; the end
          // spheres decide there.
          if (tc >= 0 && std::abs(along) <= halfHeight) {
            best = tc;
            bestNormal = (op + dp * tc) / radius;
          }
        }
      }
      for (float end : {-halfHeight, halfHeight}) {
        float ts;
        if (RaySphere(o, d, e * end, radius, ts) && ts < best) {
          best = ts;
          bestNormal = (o + d * ts - e * end) / radius;
        }
      }
      if (best > maxT) return false;
      t = best;
      normal = rotation * bestNormal;
      return true;
    }
    case ColliderShape::Mesh:
      break;
  }
  return false;
}

bool ColliderGeometry::ContainsPoint(const Vector3& p) const {
  switch (shape) {
    case ColliderShape::Box: {
      Vector3 local = glm::abs(glm::inverse(rotation) * (p - position));
      return local.x < halfExtents.x - kInsideTolerance && local.y < halfExtents.y - kInsideTolerance &&
             local.z < halfExtents.z - kInsideTolerance;
    }
    case ColliderShape::Sphere:
      return glm::length(p - position) < radius - kInsideTolerance;
    case ColliderShape::Capsule: {
      Vector3 local = glm::inverse(rotation) * (p - position);
      Vector3 onAxis(0);
      int a = std::clamp(axis, 0, 2);
      onAxis[a] = std::clamp(local[a], -halfHeight, halfHeight);
      return glm::length(local - onAxis) < radius - kInsideTolerance;
    }
    case ColliderShape::Mesh:
      return false;
  }
  return false;
}

Bounds ColliderGeometry::WorldBounds() const {
  Bounds b;
  b.center = position;
  switch (shape) {
    case ColliderShape::Box: {
      // Example: half extents 1 turned 45 degrees about y reach about 1.414 along x and z.
      glm::mat3 r = glm::mat3_cast(rotation);
      // Extent along world axis i: sum over the box axes of |r[j][i]| * half[j].
      for (int i = 0; i < 3; ++i)
        b.extents[i] = std::abs(r[0][i]) * halfExtents.x + std::abs(r[1][i]) * halfExtents.y +
                       std::abs(r[2][i]) * halfExtents.z;
      break;
    }
    case ColliderShape::Sphere:
      b.extents = Vector3(radius);
      break;
    case ColliderShape::Capsule: {
      // The two segment ends mirror each other about the centre, so the absolute value of one
      // covers both.
      Vector3 tip = glm::abs(rotation * (AxisVector(axis) * halfHeight));
      b.extents = tip + Vector3(radius);
      break;
    }
    case ColliderShape::Mesh: {
      // Without vertices the box shrinks to the position; the loop below would leave an inverted
      // one.
      if (!vertices || vertices->empty()) {
        b.extents = Vector3(0);
        break;
      }
      Vector3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
      for (const Vector3& v : *vertices) {
        // Scale first, then rotation, then position. The other shapes have no such step, as their
        // sizes are used as they stand.
        Vector3 w = position + rotation * (v * scale);
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
      }
      b.SetMinMax(mn, mx);
      break;
    }
  }
  return b;
}

}  // namespace fp
