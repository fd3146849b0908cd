/*
 * Holds a mesh collider's triangles and hands them to the world as geometry. Resolve() fills a
 * cache from the collider's own fields or from a triangle source, the first time vertices(),
 * triangles() or GetGeometry() needs it. RefreshMesh() marks that cache stale and signals a shape
 * change. Resolve() checks the indices again because reflected fields and sources do not pass
 * through SetTriangles().
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

namespace fp {

namespace {
// The index that is past the last vertex, or -1 when the list is usable.
long long BadIndex(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices) {
  // With 4 vertices the valid indices are 0 to 3, so a 4 is returned. The wider signed type holds
  // any uint32_t and still leaves -1 free.
  for (uint32_t i : indices)
    if (i >= vertices.size()) return i;
  return -1;
}
}  // namespace

bool MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Error("[ERROR] [PHYSICS] MeshCollider on \"{}\": {} indices is not a whole number of triangles",
               gameObject()->name(), indices.size());
    return false;
  }
  if (long long bad = BadIndex(vertices, indices); bad >= 0) {
    Log::Error("[ERROR] [PHYSICS] MeshCollider on \"{}\": triangle index {} is past the last vertex ({} vertices)",
               gameObject()->name(), bad, vertices.size());
    return false;
  }
  // Two empty lists pass both checks; Resolve() then turns to the source.
  m_Vertices = std::move(vertices);
  m_Triangles = std::move(indices);
  RefreshMesh();
  return true;
}

void MeshCollider::SetSource(Component* source) {
  // Has no visible effect while m_Vertices or m_Triangles holds anything, since Resolve() prefers
  // those.
  m_Source = source;
  RefreshMesh();
}

void MeshCollider::RefreshMesh() {
  resolved_ = false;
  // The world's SameShape() compares only a mesh's scale, so without a change notice new triangles
  // would not cause a rebuild.
  ShapeChanged();
}

const std::vector<Vector3>& MeshCollider::vertices() const {
  Resolve();
  return vertices_;
}

const std::vector<uint32_t>& MeshCollider::triangles() const {
  Resolve();
  return indices_;
}

void MeshCollider::Resolve() const {
  if (resolved_) return;
  // Set before the work, so a missing or wrong source is not looked up and logged again on each
  // call. RefreshMesh() allows another try.
  resolved_ = true;
  vertices_.clear();
  indices_.clear();
  const char* from = "its fields";
  if (!m_Vertices.empty() || !m_Triangles.empty()) {
    vertices_ = m_Vertices;
    indices_ = m_Triangles;
  } else {
    const ITriangleSource* source = nullptr;
    if (Component* c = m_Source.get()) {
      source = dynamic_cast<const ITriangleSource*>(c);
      if (!source) {
        Log::Error("[ERROR] [PHYSICS] MeshCollider on \"{}\": its source {} gives no triangles", gameObject()->name(),
                   c->GetType().name);
        return;
      }
    } else {
      source = gameObject()->GetComponent<ITriangleSource>();
    }
    if (!source) return;  // nothing to collide with yet
    source->GetTriangles(vertices_, indices_);
    from = "its triangle source";
  }
  if (indices_.size() % 3 != 0 || BadIndex(vertices_, indices_) >= 0) {
    Log::Error(
        "[ERROR] [PHYSICS] MeshCollider on \"{}\": the triangles from {} are malformed ({} vertices, {} indices)",
        gameObject()->name(), from, vertices_.size(), indices_.size());
    vertices_.clear();
    indices_.clear();
  }
}

bool MeshCollider::GetGeometry(ColliderGeometry& out) const {
  Resolve();
  // Past this point there is at least one valid index and so at least one vertex, which
  // BuildShape() relies on when it takes the address of the first.
  if (indices_.empty()) return false;
  const Transform* t = transform();
  out = ColliderGeometry{};
  out.shape = ColliderShape::Mesh;
  out.position = t->position();
  out.rotation = t->rotation();
  out.scale = t->lossyScale();
  // Borrowed pointers into the cache: the next Resolve() after a refresh rewrites these lists.
  out.vertices = &vertices_;
  out.indices = &indices_;
  return true;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Field("m_Vertices", &MeshCollider::m_Vertices)
      .Field("m_Triangles", &MeshCollider::m_Triangles)
      .Field("m_Source", &MeshCollider::m_Source);
}

}  // namespace fp
