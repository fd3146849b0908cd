/*
 * Chooses the sprite a renderer shows and fills in one draw for it. The sprite is either set
 * directly or looked up by name in an atlas, and a found one is kept in m_Sprite for later calls.
 * GetDraw then combines the shared unit quad, the sprite's size, pivot and texture rectangle, the
 * flips and the object's transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fp {

namespace {
// The unit quad every sprite draws with: 0..1 in x and y, facing -Z.
const Mesh* SpriteQuad() {
  RenderWorld& w = RenderWorld::Current();
  // The quad is made on first use and then shared through the RenderWorld. The key here must match
  // the one given to AddShared, or each draw would create another mesh.
  if (auto* m = dynamic_cast<Mesh*>(w.FindShared("SpriteQuad"))) return m;
  Mesh* m = Mesh::Create("SpriteQuad");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  w.AddShared("SpriteQuad", m);
  return m;
}
}  // namespace

Sprite* SpriteRenderer::sprite() const {
  if (Sprite* s = m_Sprite.get()) return s;
  if (!atlasResolved_ && !m_SpriteName.empty())
    if (SpriteAtlas* atlas = m_Atlas.get()) {
      // The flag is set only once an atlas is there, so an absent atlas is tried again on the next
      // call, while a name the atlas lacks is warned about once and not on every draw.
      atlasResolved_ = true;
      Sprite* s = atlas->GetSprite(m_SpriteName);
      if (!s)
        Log::Warning("[WARN] [RENDER] SpriteRenderer on \"{}\": sprite \"{}\" is not in atlas \"{}\"",
                     gameObject()->name(), m_SpriteName, atlas->name());
      m_Sprite = s;
      return s;
    }
  return nullptr;
}

void SpriteRenderer::SetSprite(Sprite* s) {
  m_Sprite = s;
  atlasResolved_ = true;  // an explicit sprite wins over the atlas name
}

SpriteAtlas* SpriteRenderer::atlas() const { return m_Atlas.get(); }

void SpriteRenderer::SetAtlasSprite(SpriteAtlas* atlas, std::string spriteName) {
  m_Atlas = atlas;
  m_SpriteName = std::move(spriteName);
  m_Sprite = nullptr;
  atlasResolved_ = false;
  sprite();
}

void SpriteRenderer::Awake() { sprite(); }

bool SpriteRenderer::GetDraw(RendererDraw& out) const {
  Sprite* s = sprite();
  if (!s || !s->texture()) return false;
  Vector2 size = s->worldSize();
  Vector2 pivot = s->pivot();
  // Flip through the pivot, then place the quad's corner so the pivot sits at the origin.
  Matrix4x4 local(1);
  // Each glm call multiplies on the right, so the last one acts on a vertex first: size, pivot
  // shift, flip. With size 2 x 3, pivot 0.5, 0 and m_FlipX, the corner (1, 0) becomes (2, 0), then
  // (1, 0), then (-1, 0).
  local = glm::scale(local, Vector3(m_FlipX ? -1.0f : 1.0f, m_FlipY ? -1.0f : 1.0f, 1.0f));
  local = glm::translate(local, Vector3(-pivot.x * size.x, -pivot.y * size.y, 0));
  local = glm::scale(local, Vector3(size.x, size.y, 1));
  out.mesh = SpriteQuad();
  out.mainTexture = s->texture();
  out.model = transform()->localToWorldMatrix() * local;
  out.color = {m_Color.r, m_Color.g, m_Color.b, m_Color.a};
  out.uvRect = s->uvRect();
  // This is the box of the unit quad itself, because size and pivot are already part of out.model.
  out.localBounds = Bounds(Vector3(0.5f, 0.5f, 0), Vector3(1, 1, 0));
  return true;
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("m_Sprite", &SpriteRenderer::m_Sprite)
      .Field("m_Atlas", &SpriteRenderer::m_Atlas)
      .Field("m_SpriteName", &SpriteRenderer::m_SpriteName)
      .Field("m_Color", &SpriteRenderer::m_Color)
      .Field("m_FlipX", &SpriteRenderer::m_FlipX)
      .Field("m_FlipY", &SpriteRenderer::m_FlipY);
}

}  // namespace fp
