/*
 * Keeps a mesh's channels, index list and bounds in step while it is edited, combined or loaded.
 * When building a mesh, vertices go in before triangles, because SetTriangles checks the indices
 * against the vertices present at that moment. Edits end in Changed, which raises the version;
 * RecalculateBounds alone does not. Loaded data arrives in the fields directly, so OnLoaded
 * applies the checks afterwards and drops what does not fit.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"

#include <algorithm>

namespace fp {

Mesh* Mesh::Create(std::string name) {
  Mesh* m = Asset::CreateInstance<Mesh>();
  m->SetName(std::move(name));
  return m;
}

// Fills the new mesh's fields directly; the source's version is not carried over.
Mesh* Mesh::Copy(const Mesh& source) {
  Mesh* m = Create(source.name() + " (Instance)");
  m->vertices_ = source.vertices_;
  m->normals_ = source.normals_;
  m->uv_ = source.uv_;
  m->colors_ = source.colors_;
  m->triangles_ = source.triangles_;
  m->bounds_ = source.bounds_;
  return m;
}

// Channels pair with vertices by position, so one of another length cannot be kept. Going from 4
// to 6 vertices drops 4 normals, yet the triangles stay because indices 0 to 3 still exist.
void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  for (uint32_t i : triangles_)
    if (i >= vertices_.size()) {
      triangles_.clear();  // indices into vertices that are gone would read past the buffers
      break;
    }
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Changed();
}

// An empty list passes every check and removes the triangles. With 4 vertices the highest index
// accepted is 3.
bool Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
  if (submesh != 0) {
    Log::Error("[ERROR] [RENDER] Mesh \"{}\": only sub-mesh 0 exists (asked for {})", name(), submesh);
    return false;
  }
  if (indices.size() % 3 != 0) {
    Log::Error("[ERROR] [RENDER] Mesh \"{}\": {} indices do not make whole triangles", name(), indices.size());
    return false;
  }
  for (uint32_t i : indices)
    if (i >= vertices_.size()) {
      Log::Error("[ERROR] [RENDER] Mesh \"{}\": index {} is past the last vertex ({} vertices)", name(), i,
                 vertices_.size());
      return false;
    }
  triangles_ = std::move(indices);
  Changed();
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, not from zero: a mesh between x = 5 and x = 8 would otherwise get
  // bounds that reach back to the origin.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0));
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Clockwise front faces: (b - a) x (c - a) points out of the front.
    Vector3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is as long as twice the triangle's area, so large triangles weigh more in
    // a shared normal. It must stay unnormalized until the sums are complete.
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (Vector3& v : n) v = math::Normalized(v);
  normals_ = std::move(n);
  Changed();
}

// Works in two passes: the first finds which channels the result needs and how much to reserve,
// the second appends the parts. The result grows in local lists and replaces this mesh's own only
// at the end. Null parts are skipped.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
  bool anyUV = false, anyColor = false, anyNormal = false;
  size_t vertexTotal = 0, indexTotal = 0;
  for (const CombineInstance& p : parts) {
    if (!p.mesh) continue;
    anyUV |= !p.mesh->uv_.empty();
    anyColor |= !p.mesh->colors_.empty();
    anyNormal |= !p.mesh->normals_.empty();
    vertexTotal += p.mesh->vertices_.size();
    indexTotal += p.mesh->triangles_.size();
  }
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<Color> col;
  std::vector<uint32_t> tri;
  v.reserve(vertexTotal);
  tri.reserve(indexTotal);
  if (anyNormal) n.reserve(vertexTotal);
  if (anyUV) uv.reserve(vertexTotal);
  if (anyColor) col.reserve(vertexTotal);
  for (const CombineInstance& p : parts) {
    const Mesh* m = p.mesh;
    if (!m || m == this) continue;
    // A part's indices count from its own first vertex, so they are shifted by the vertices
    // gathered so far: after a part with 24 vertices, index 2 becomes 26.
    const uint32_t base = static_cast<uint32_t>(v.size());
    const glm::mat3 linear(p.transform);
    // The 3x3 part leaves out the translation, which must not affect directions. The inverse
    // transpose keeps normals perpendicular to their faces under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A scale of (-1, 1, 1) has determinant -1 and mirrors; (-1, -1, 1) has determinant 1, a plain
    // half turn, and needs no swap.
    const bool mirrored = glm::determinant(linear) < 0;
    for (size_t i = 0; i < m->vertices_.size(); ++i) {
      v.push_back(Vector3(p.transform * Vector4(m->vertices_[i], 1)));
      // Once one part has normals, every vertex must get one or the list would no longer line up
      // with the vertices. Parts without them get straight up.
      if (anyNormal)
        n.push_back(i < m->normals_.size() ? math::Normalized(normalMatrix * m->normals_[i]) : Vector3(0, 1, 0));
      if (anyUV) uv.push_back(i < m->uv_.size() ? m->uv_[i] : Vector2(0));
      if (anyColor) col.push_back(i < m->colors_.size() ? m->colors_[i] : Color::White());
    }
    for (size_t t = 0; t + 2 < m->triangles_.size(); t += 3) {
      uint32_t a = m->triangles_[t], b = m->triangles_[t + 1], c = m->triangles_[t + 2];
      if (mirrored) std::swap(b, c);  // a mirror turns clockwise faces anticlockwise
      tri.push_back(base + a);
      tri.push_back(base + b);
      tri.push_back(base + c);
    }
  }
  vertices_ = std::move(v);
  normals_ = std::move(n);
  uv_ = std::move(uv);
  colors_ = std::move(col);
  triangles_ = std::move(tri);
  RecalculateBounds();
  Changed();
}

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
  t.Field("vertices", &Mesh::vertices_)
      .Field("normals", &Mesh::normals_)
      .Field("uv", &Mesh::uv_)
      .Field("colors", &Mesh::colors_)
      .Field("triangles", &Mesh::triangles_);
}

// The order matters: triangles are checked before RecalculateNormals, which indexes the vertices
// without checks of its own.
void Mesh::OnLoaded() {
  std::string where = Engine::Current().config().contentDir + "/" + assetPath();
  auto channel = [&](const char* field, size_t size) {
    // An empty channel counts as absent, not as an error.
    if (size != 0 && size != vertices_.size()) {
      Log::Error("[ERROR] [ASSETS] {}: /fields/{}: {} entries for {} vertices; the channel is dropped", where, field,
                 size, vertices_.size());
      return false;
    }
    return true;
  };
  if (!channel("normals", normals_.size())) normals_.clear();
  if (!channel("uv", uv_.size())) uv_.clear();
  if (!channel("colors", colors_.size())) colors_.clear();
  if (triangles_.size() % 3 != 0) {
    Log::Error("[ERROR] [ASSETS] {}: /fields/triangles: {} indices do not make whole triangles; the mesh is empty",
               where, triangles_.size());
    triangles_.clear();
  }
  for (size_t i = 0; i < triangles_.size(); ++i)
    if (triangles_[i] >= vertices_.size()) {
      Log::Error("[ERROR] [ASSETS] {}: /fields/triangles/{}: index {} is past the last vertex ({} vertices); the mesh "
                 "is empty",
                 where, i, triangles_[i], vertices_.size());
      triangles_.clear();
      break;
    }
  // Also rebuilds normals that were dropped above for their length.
  if (normals_.empty() && !triangles_.empty()) RecalculateNormals();
  RecalculateBounds();
  Changed();
}

}  // namespace fp
