#pragma once
// Triangle mesh: positions, normals, texture coordinates, vertex colours and
// 32-bit indices, with one sub-mesh (sub-mesh 0 is the whole index list).
// Triangles are clockwise when seen from their front (the left-handed world's
// convention); normals point out of the front. Authored meshes are asset files:
//   {"type": "Mesh", "fields": {"vertices": [[0,0,0], ...], "triangles": [0, 1, 2, ...],
//     "normals": [...], "uv": [[0,0], ...], "colors": [[1,1,1,1], ...]}}
// Channels other than vertices may be absent (normals are then computed).

#include "engine/assets/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/render/CombineInstance.h"

#include <cstdint>
#include <vector>

namespace fp {

class Mesh : public Asset {
  FP_OBJECT(Mesh, Asset)
public:
  // A new in-memory mesh (see Asset::CreateInstance about its lifetime).
  static Mesh* Create(std::string name = "Mesh");
  // A copy of `source` (its channels and bounds) named "<name> (Instance)".
  static Mesh* Copy(const Mesh& source);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int subMeshCount() const { return 1; }

  // Setting vertices keeps the other channels only when their size still matches.
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Indices of sub-mesh 0; refused (logged, nothing changes) when an index is past
  // the last vertex or the count is not a multiple of three.
  bool SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
  void Clear();

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Face normals averaged at shared vertices (hard edges need split vertices).
  void RecalculateNormals();

  // Replaces this mesh by the given meshes placed by their matrices. Normals go
  // through the inverse transpose; a mirroring matrix keeps the faces' fronts by
  // reversing their winding. Missing uv or colour channels are filled with (0, 0)
  // and white when another mesh has them.
  void CombineMeshes(const std::vector<CombineInstance>& parts);

  // Changes with every edit, so a backend knows when to upload again.
  uint32_t version() const { return version_; }
  static void Reflect(TypeBuilder<Mesh>& t);

protected:
  void OnLoaded() override;

private:
  void Changed() { ++version_; }
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint32_t version_ = 1;
};

}  // namespace fp
