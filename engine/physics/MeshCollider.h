#pragma once
// A static triangle mesh (level geometry). Its triangles come from its own fields
// (`m_Vertices`, `m_Triangles`, local space) when they are set, else from an
// ITriangleSource: the component in `m_Source`, or the first component on the same
// object that implements the interface. Rays and casts hit the fronts of its
// triangles only (clockwise seen from the front), so a ray that starts inside a
// closed mesh does not hit it from within.
//
// A mesh never takes part in a body's dynamics: under a Rigidbody it follows its
// transform like a moved static collider (and counts as that body's for triggers).

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriangleSource.h"

#include <cstdint>
#include <vector>

namespace fp {

class MeshCollider final : public Collider {
  FP_OBJECT(MeshCollider, Collider)
public:
  // Replaces the collider's own triangles (local space). Refused, with a logged
  // error and nothing changed, when an index is past the last vertex or the index
  // count is not a multiple of three.
  bool SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  // Takes triangles from `source` from now on (null: the same object's first one).
  void SetSource(Component* source);
  // Reads the triangle source again (after its geometry changed).
  void RefreshMesh();

  // The triangles in use, read from the source on first use.
  const std::vector<Vector3>& vertices() const;
  const std::vector<uint32_t>& triangles() const;

  bool GetGeometry(ColliderGeometry& out) const override;
  static void Reflect(TypeBuilder<MeshCollider>& t);

private:
  void Resolve() const;

  std::vector<Vector3> m_Vertices;
  std::vector<uint32_t> m_Triangles;
  Ref<Component> m_Source;

  mutable std::vector<Vector3> vertices_;
  mutable std::vector<uint32_t> indices_;
  mutable bool resolved_ = false;
};

}  // namespace fp
