// The "Particles" draw source: each live particle of every enabled emitter as a
// quad facing the camera, tinted by the particle's colour.

#include "engine/animbind/RenderAnimationBindings.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace fp {

namespace {

// The unit quad every particle draws with: -0.5..0.5 in x and y, facing -Z
// (towards a camera whose rotation it takes).
const Mesh* ParticleQuad() {
  RenderWorld& w = RenderWorld::Current();
  if (auto* m = dynamic_cast<Mesh*>(w.FindShared("ParticleQuad"))) return m;
  Mesh* m = Mesh::Create("ParticleQuad");
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  w.AddShared("ParticleQuad", m);
  return m;
}

// A content fault of an emitter, said once per emitter and field.
void WarnOnce(const ParticleEmitter& e, const char* field, const std::string& text) {
  static std::set<std::pair<uint32_t, std::string>> seen;
  if (seen.emplace(e.GetInstanceID(), field).second)
    Log::Warning("[WARN] [RENDER] ParticleEmitter on \"{}\": {}", e.gameObject()->name(), text);
}

template <class T>
T* Typed(const ParticleEmitter& e, const Ref<Object>& ref, const char* field, const char* expected) {
  Object* o = ref.get();
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  WarnOnce(e, field,
           std::string(field) + " \"" + o->name() + "\" is a " + std::string(o->GetType().name) + ", not a " + expected +
               "; drawing without it");
  return nullptr;
}

const Sprite* SpriteOf(const ParticleEmitter& e) {
  if (Sprite* s = Typed<Sprite>(e, e.m_Sprite, "m_Sprite", "Sprite")) return s;
  if (e.m_SpriteName.empty()) return nullptr;
  SpriteAtlas* atlas = Typed<SpriteAtlas>(e, e.m_Atlas, "m_Atlas", "SpriteAtlas");
  if (!atlas) {
    if (!e.m_Atlas.get()) WarnOnce(e, "m_SpriteName", "sprite \"" + e.m_SpriteName + "\" is named but there is no atlas");
    return nullptr;
  }
  Sprite* s = atlas->GetSprite(e.m_SpriteName);
  if (!s) WarnOnce(e, "m_SpriteName", "sprite \"" + e.m_SpriteName + "\" is not in atlas \"" + atlas->name() + "\"");
  return s;
}

}  // namespace

void CollectParticleDraws(const Camera& camera, std::vector<SourceDraw>& out) {
  AnimationService* service = AnimationService::Find();
  if (!service || service->emitterCount() == 0) return;
  std::vector<ParticleEmitter*> emitters;
  service->Emitters(emitters);
  // The camera's axes: a quad spanned by them lies in the view plane, its front
  // towards the camera, whatever the projection.
  const Transform* eye = camera.transform();
  const Vector3 right = eye->right(), up = eye->up(), forward = eye->forward();
  std::vector<ParticleBillboard> boards;
  const Mesh* quad = nullptr;
  for (ParticleEmitter* e : emitters) {
    if (e->particleCount() == 0 || !e->isActiveAndEnabled()) continue;
    const Sprite* sprite = SpriteOf(*e);
    const Material* material = Typed<Material>(*e, e->m_Material, "m_Material", "Material");
    const Texture* texture = sprite ? sprite->texture() : nullptr;
    const Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
    // The sprite keeps its proportions; its longer side is the particle's size.
    Vector2 shape(1, 1);
    if (sprite) {
      const Vector2 world = sprite->worldSize();
      const float longer = std::max(world.x, world.y);
      if (longer > 0) shape = world / longer;
    }
    if (!quad) quad = ParticleQuad();
    e->Billboards(boards);
    for (const ParticleBillboard& b : boards) {
      if (!(b.size > 0) || !(b.color.a > 0)) continue;
      SourceDraw& sd = out.emplace_back();
      sd.draw.mesh = quad;
      sd.draw.mainTexture = texture;
      sd.draw.model = Matrix4x4(Vector4(right * (b.size * shape.x), 0), Vector4(up * (b.size * shape.y), 0),
                                Vector4(forward, 0), Vector4(b.position, 1));
      sd.draw.color = {b.color.r, b.color.g, b.color.b, b.color.a};
      sd.draw.uvRect = uv;
      sd.draw.localBounds = Bounds(Vector3(0), Vector3(1, 1, 0));
      sd.material = material;
      sd.owner = e->gameObject();
      sd.sortingLayer = e->m_SortingLayer;
      sd.sortingOrder = e->m_SortingOrder;
      sd.id = e->GetInstanceID();
    }
  }
}

}  // namespace fp
