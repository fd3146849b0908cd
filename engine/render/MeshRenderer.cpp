/*
 * Fills a draw record from the mesh of the filter on the same object, looking that filter up once
 * and keeping it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderCodecs.h"

namespace fp {

MeshFilter* MeshRenderer::filter() const {
  // A failed search is not remembered, so a filter added later is still found.
  if (MeshFilter* f = filter_.get()) return f;
  MeshFilter* f = GetComponent<MeshFilter>();
  filter_ = f;
  return f;
}

bool MeshRenderer::GetDraw(RendererDraw& out) const {
  MeshFilter* f = filter();
  const Mesh* mesh = f ? f->sharedMesh() : nullptr;
  // Returns before `out` is touched.
  if (!mesh || mesh->triangles().empty()) return false;
  out.mesh = mesh;
  out.mainTexture = nullptr;
  out.model = transform()->localToWorldMatrix();
  out.color = Vector4(1);
  out.uvRect = {0, 0, 1, 1};
  out.localBounds = mesh->bounds();
  return true;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>&) {}

}  // namespace fp
