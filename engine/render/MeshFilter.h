#pragma once
// Holds the mesh a MeshRenderer on the same object draws: a mesh asset
//   {"type": "MeshFilter", "fields": {"m_Mesh": {"asset": "Meshes/Rock.json"}}}
// or a generated primitive by name with its size parameters
//   {"type": "MeshFilter", "fields": {"m_Primitive": "Stairs", "m_Size": [2, 1, 3], "m_Steps": 5}}
// Primitives with the same parameters share one mesh per context.
// Its triangles also feed a navigation build (with a NavMeshSourceTag on the
// object) and a MeshCollider on the object: both interfaces are header-only, so
// the renderer links neither physics nor navigation.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/INavGeometrySource.h"
#include "engine/physics/ITriangleSource.h"
#include "engine/render/MeshPrimitives.h"

namespace fp {

class Mesh;

class MeshFilter : public Component, public INavGeometrySource, public ITriangleSource {
  FP_OBJECT(MeshFilter, Component)
public:
  // The mesh drawn (the primitive's shared mesh when only a primitive is named).
  Mesh* sharedMesh() const;
  void SetSharedMesh(Mesh* m);
  // The filter's own copy of its mesh, made on first call and destroyed with it.
  Mesh* mesh();

  PrimitiveType primitive() const { return m_Primitive; }
  // Switches to the shared mesh of a primitive.
  void SetPrimitive(const PrimitiveShape& shape);

  // The triangles of the filter's own copy when it has one, else of the shared
  // mesh, in the object's local space; nothing without a mesh.
  void GetTriangles(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) const override;

  static void Reflect(TypeBuilder<MeshFilter>& t);

protected:
  void OnDestroy() override;

private:
  mutable Ref<Mesh> m_Mesh;
  PrimitiveType m_Primitive = PrimitiveType::None;
  Vector3 m_Size{1};
  int m_Segments = 12;
  int m_Steps = 4;
  Ref<Mesh> instance_;
};

}  // namespace fp
