/*
 * Resolves which mesh a filter stands for. m_Mesh holds either an assigned mesh or the primitive's
 * mesh once it has been fetched, and it wins over m_Primitive. mesh() swaps in a private copy,
 * remembered in instance_, and that copy is the only mesh destroyed here.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderCodecs.h"

namespace fp {

Mesh* MeshFilter::sharedMesh() const {
  if (Mesh* m = m_Mesh.get()) return m;
  if (m_Primitive == PrimitiveType::None) return nullptr;
  // Made on first need, so a filter works before (and without) its Awake.
  Mesh* m = MeshPrimitives::Shared({m_Primitive, m_Size, m_Segments, m_Steps});
  m_Mesh = m;
  return m;
}

void MeshFilter::GetTriangles(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices) const {
  const Mesh* m = instance_ ? instance_.get() : sharedMesh();
  if (!m) return;
  vertices = m->vertices();
  indices = m->triangles();
}

void MeshFilter::SetSharedMesh(Mesh* m) {
  m_Mesh = m;
  // Otherwise sharedMesh would fetch the primitive again and the filter could not be emptied.
  if (!m) m_Primitive = PrimitiveType::None;
}

Mesh* MeshFilter::mesh() {
  Mesh* current = sharedMesh();
  // A copy displaced by SetSharedMesh or SetPrimitive fails this test; it is destroyed and the
  // current mesh is copied instead.
  if (Mesh* own = instance_.get(); own && own == current) return own;
  if (Mesh* old = instance_.get()) Object::Destroy(old);
  Mesh* copy = current ? Mesh::Copy(*current) : Mesh::Create("Mesh");
  instance_ = copy;
  m_Mesh = copy;
  return copy;
}

void MeshFilter::SetPrimitive(const PrimitiveShape& shape) {
  m_Primitive = shape.type;
  m_Size = shape.size;
  m_Segments = shape.segments;
  m_Steps = shape.steps;
  // Forces sharedMesh to look the mesh up again with the new parameters.
  m_Mesh = nullptr;
}

void MeshFilter::OnDestroy() {
  if (Mesh* own = instance_.get()) Object::Destroy(own);
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Field("m_Mesh", &MeshFilter::m_Mesh)
      .Field("m_Primitive", &MeshFilter::m_Primitive)
      .Field("m_Size", &MeshFilter::m_Size)
      .Field("m_Segments", &MeshFilter::m_Segments)
      .Field("m_Steps", &MeshFilter::m_Steps);
}

}  // namespace fp
