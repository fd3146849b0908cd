/*
 * Keeps a list of every canvas alive and answers questions about where each one stands in the
 * hierarchy. Construction and destruction maintain the list, and the frame's pass filters and
 * sorts it. Root, camera and sorting queries walk up the parents each time, so reparenting or
 * disabling a canvas takes effect at the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <utility>

namespace fp {

namespace {
// Every live canvas, templates and inactive objects included; main thread only.
std::vector<Canvas*>& AllCanvases() {
  // Built on first use, so it exists before the first canvas registers itself, whatever the order
  // of static initialisation.
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas::Canvas() { AllCanvases().push_back(this); }

Canvas::~Canvas() { std::erase(AllCanvases(), this); }

std::vector<Canvas*> Canvas::InLoadedScenes() {
  // Hierarchy order is the order of (scene, root, sibling index at each level)
  // paths; the few canvases of a frame are sorted by them.
  const std::vector<SceneData*> scenes = Engine::Current().scenes().LoadedScenes();
  std::vector<std::pair<std::vector<int>, Canvas*>> found;
  for (Canvas* c : AllCanvases()) {
    const GameObject* go = c->gameObject();
    // A canvas is listed from its constructor on, so it may not have an object yet.
    if (!go || !go->activeInHierarchy()) continue;
    std::vector<int> path;
    const Transform* t = c->transform();
    // Indices are collected from the leaf up and reversed below; the loop leaves `t` at the
    // topmost transform, which is then looked up among the scene roots.
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    int scene = -1, root = -1;
    for (size_t i = 0; i < scenes.size() && scene < 0; ++i) {
      const auto& roots = scenes[i]->roots;
      if (auto it = std::find(roots.begin(), roots.end(), t); it != roots.end()) {
        scene = int(i);
        root = int(it - roots.begin());
      }
    }
    if (scene < 0) continue;  // a template, or an object outside the loaded scenes
    path.push_back(root);
    path.push_back(scene);
    std::reverse(path.begin(), path.end());
    found.emplace_back(std::move(path), c);
  }
  // Paths compare element by element and a prefix sorts first, so a parent at {0, 2} comes before
  // its child at {0, 2, 1}.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

Camera* Canvas::worldCamera() const { return m_Camera.get(); }
void Canvas::SetWorldCamera(Camera* c) { m_Camera = c; }

// Only enabled canvases above count: under a disabled one, this canvas is a root.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top, so the outermost enabled canvas wins, not the nearest.
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  // The root's mode and camera decide; those set on a nested canvas have no effect here.
  switch (root->m_RenderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->m_Camera.get();
    case RenderMode::WorldSpace: return root->m_Camera ? root->m_Camera.get() : Camera::main();
  }
  return nullptr;
}

int Canvas::renderOrder() const {
  if (isRootCanvas() || m_OverrideSorting) return m_SortingOrder;
  Transform* p = transform()->parent();
  // The search starts at the parent object, as one from here could find this canvas again and
  // recurse without end. A nested canvas of order 7 without override, under a root of order 3,
  // gives 3.
  Canvas* parent = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  return parent ? parent->renderOrder() : m_SortingOrder;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::ForceUpdateCanvases() {
  RenderWorld& rw = RenderWorld::Current();
  // Without a batch this lays out and refreshes the drawn records but draws nothing.
  CanvasUpdate::Refresh(nullptr, rw.screenWidth(), rw.screenHeight());
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("m_RenderMode", &Canvas::m_RenderMode)
      .Field("m_Camera", &Canvas::m_Camera)
      .Field("m_PlaneDistance", &Canvas::m_PlaneDistance)
      .Field("m_SortingOrder", &Canvas::m_SortingOrder)
      .Field("m_OverrideSorting", &Canvas::m_OverrideSorting);
}

}  // namespace fp
