#pragma once
// A collider's shape in world space, worked out from its fields and its transform
// (scale included). The world builds Bullet shapes from it, and the exact
// point/sphere tests that Bullet does not offer (does a ray start inside this
// collider, does a cast start overlapping it) run on it without Bullet.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace fp {

enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Mesh };

struct ColliderGeometry {
  ColliderShape shape = ColliderShape::Box;
  Vector3 position{0};                 // world centre of the shape (the mesh's origin)
  Quaternion rotation{1, 0, 0, 0};     // world rotation, no scale
  Vector3 halfExtents{0};              // Box: half sizes along its local axes
  float radius = 0;                    // Sphere, Capsule
  float halfHeight = 0;                // Capsule: half the distance between the cap centres
  int axis = 1;                        // Capsule: local axis 0 X, 1 Y, 2 Z
  Vector3 scale{1};                    // Mesh: applied to the local vertices
  const std::vector<Vector3>* vertices = nullptr;  // Mesh, local space
  const std::vector<uint32_t>* indices = nullptr;  // Mesh, three per triangle

  // Strictly inside, by more than a hundredth of a millimetre: a point on the
  // surface is outside. A mesh has no inside (its back faces are never hit).
  bool ContainsPoint(const Vector3& p) const;
  // Distance from `p` to the solid (0 inside). Not for meshes.
  float DistanceToSolid(const Vector3& p) const;
  // Where the ray origin + t * dir (dir of unit length) enters the solid, for t in
  // [0, maxT], with the outward normal there. False when it misses, or starts
  // inside. Exact for boxes, spheres and capsules; meshes are left to the world.
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxT, float& t, Vector3& normal) const;
  // World axis-aligned box around the shape.
  Bounds WorldBounds() const;
  // The point of the segment between the capsule's cap centres at `t` in [-1, 1].
  Vector3 CapsuleAxisPoint(float t) const;
};

}  // namespace fp
