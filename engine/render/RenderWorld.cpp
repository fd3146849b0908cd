/*
 * Holds the lists of live cameras, renderers and lights that a frame walks, plus the shared
 * assets, in one static world tied to the current engine. Access goes through Current(), which
 * empties the world whenever the engine differs from the recorded owner. Entries are Refs that can
 * become null, so readers must check each one. Cameras and lights keep their order, while
 * renderers trade order for constant-time removal through an index stored in each renderer.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace fp {

namespace {
RenderWorld& Instance() {
  static RenderWorld world;
  return world;
}
void ResetInstance() { Instance() = RenderWorld(); }
}  // namespace

RenderWorld& RenderWorld::Current() {
  static const bool registered = [] {
    StaticResets::Add(&ResetInstance);
    return true;
  }();
  (void)registered;
  RenderWorld& w = Instance();
  // A context made while another lives (or one that was never reset) starts clean.
  if (Engine* e = Engine::CurrentOrNull(); w.owner_ != e) {
    // Reset also clears owner_, so the new owner has to be recorded after it; otherwise each call
    // would wipe the world again.
    w.Reset();
    w.owner_ = e;
  }
  return w;
}

void RenderWorld::Reset() { *this = RenderWorld(); }

Camera* RenderWorld::currentCamera() const { return current_.get(); }
void RenderWorld::SetCurrentCamera(Camera* c) { current_ = c; }

void RenderWorld::AddCamera(Camera* c) {
  for (const Ref<Camera>& r : cameras_)
    if (r.get() == c) return;
  cameras_.emplace_back(c);
}

void RenderWorld::RemoveCamera(Camera* c) {
  // Entries whose camera has gone are dropped in the same pass.
  std::erase_if(cameras_, [c](const Ref<Camera>& r) { return r.get() == c || !r; });
}

// A renderer's slot is trusted only when the slot still holds it: a world that was
// reset (another context became current) no longer knows its old renderers.
bool RenderWorld::Holds(const Renderer* r) const {
  int i = r->worldIndex_;
  return i >= 0 && i < static_cast<int>(renderers_.size()) && renderers_[static_cast<size_t>(i)].get() == r;
}

void RenderWorld::AddRenderer(Renderer* r) {
  if (Holds(r)) return;
  r->worldIndex_ = static_cast<int>(renderers_.size());
  renderers_.emplace_back(r);
}

void RenderWorld::RemoveRenderer(Renderer* r) {
  if (!Holds(r)) {
    r->worldIndex_ = -1;
    return;
  }
  int i = r->worldIndex_;
  // Swap-remove: the frame's sort decides the order, not this list.
  size_t last = renderers_.size() - 1;
  // With three renderers, removing slot 0 copies slot 2 into slot 0, sets the moved renderer's
  // index to 0 and pops the end. Without the index update, Holds would no longer recognise the
  // moved renderer and it could not be removed.
  if (static_cast<size_t>(i) != last) {
    renderers_[static_cast<size_t>(i)] = renderers_[last];
    if (Renderer* moved = renderers_[static_cast<size_t>(i)].get()) moved->worldIndex_ = i;
  }
  renderers_.pop_back();
  r->worldIndex_ = -1;
}

void RenderWorld::AddLight(Light* l) {
  for (const Ref<Light>& r : lights_)
    if (r.get() == l) return;
  lights_.emplace_back(l);
}

void RenderWorld::RemoveLight(Light* l) {
  std::erase_if(lights_, [l](const Ref<Light>& r) { return r.get() == l || !r; });
}

Light* RenderWorld::mainLight() const {
  for (const Ref<Light>& r : lights_)
    if (Light* l = r.get()) return l;
  return nullptr;
}

void RenderWorld::SetScreenSize(int w, int h) {
  screenWidth_ = std::max(w, 1);
  screenHeight_ = std::max(h, 1);
}

Object* RenderWorld::FindShared(const std::string& key) const {
  auto it = shared_.find(key);
  return it == shared_.end() ? nullptr : it->second.get();
}

void RenderWorld::AddShared(const std::string& key, Object* asset) {
  asset->SetHideFlags(HideFlags::DontSave);
  shared_[key] = asset;
}

void RenderWorld::DestroySharedAssets() {
  // The pointers are collected and the map emptied first, so nothing that runs during destruction
  // can find a dying asset or change the map while it is being walked.
  std::vector<Object*> doomed;
  for (auto& [key, ref] : shared_)
    if (Object* o = ref.get()) doomed.push_back(o);
  shared_.clear();
  for (Object* o : doomed) Object::DestroyImmediate(o);
}

Material* RenderWorld::DefaultMaterial(const std::string& shader) {
  // One material is kept per shader and shared by all who ask, so editing the result changes every
  // user of that default.
  std::string key = "Default-" + shader;
  if (auto* m = dynamic_cast<Material*>(FindShared(key))) return m;
  Material* m = Material::Create(shader, key);
  // Sprites and UI need blending for transparent edges, and no culling so that a mirrored quad
  // still shows.
  if (shader == "Sprite" || shader == "UI") {
    m->SetBlend(BlendMode::Alpha);
    m->SetCull(CullMode::Off);
  }
  AddShared(key, m);
  return m;
}

}  // namespace fp
