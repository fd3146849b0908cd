/*
 * Gives each renderer its material, world bounds and registration with the RenderWorld. Draws use
 * m_Material or a shared default; material() swaps in a private copy, remembered in instance_ so
 * that it can be destroyed later.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderWorld.h"

namespace fp {

Material* Renderer::sharedMaterial() const { return m_Material.get(); }

void Renderer::SetSharedMaterial(Material* m) { m_Material = m; }

Material* Renderer::material() {
  Material* current = m_Material.get();
  // The copy is reused only while it is still the assigned material. After SetSharedMaterial
  // assigns another, the next call destroys the old copy and copies the new one.
  if (Material* own = instance_.get(); own && own == current) return own;
  // A new copy of whatever is shared now; an earlier copy that was replaced goes.
  if (Material* old = instance_.get()) Object::Destroy(old);
  Material* copy = current ? Material::Copy(*current) : Material::Copy(*RenderWorld::Current().DefaultMaterial(defaultShader()));
  instance_ = copy;
  m_Material = copy;
  return copy;
}

Material* Renderer::drawMaterial() const {
  if (Material* m = m_Material.get()) return m;
  return RenderWorld::Current().DefaultMaterial(defaultShader());
}

Bounds Renderer::bounds() const {
  RendererDraw d;
  if (!GetDraw(d)) return Bounds(transform()->position(), Vector3(0));
  const Matrix4x4& m = d.model;
  Vector3 c = Vector3(m * Vector4(d.localBounds.center, 1));
  glm::mat3 a(m);
  // Absolute values make the box enclose the rotated one: a quarter turn about Z takes extents (2,
  // 1, 3) to (1, 2, 3), where signed entries could give negative extents.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = std::abs(a[i][j]);
  Bounds b;
  b.center = c;
  b.extents = a * d.localBounds.extents;
  return b;
}

bool Renderer::isVisible() const {
  // A negative visibleFrame_ means no frame has been recorded.
  return visibleFrame_ >= 0 && visibleFrame_ == static_cast<int>(Engine::Current().time().frameCount);
}

void Renderer::OnEnable() { RenderWorld::Current().AddRenderer(this); }
void Renderer::OnDisable() { RenderWorld::Current().RemoveRenderer(this); }

void Renderer::OnDestroy() {
  if (Material* own = instance_.get()) Object::Destroy(own);
}

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("m_Material", &Renderer::m_Material)
      .Field("m_SortingLayer", &Renderer::m_SortingLayer)
      .Field("m_SortingOrder", &Renderer::m_SortingOrder);
}

}  // namespace fp
