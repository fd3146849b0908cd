#include "engine/ui/Canvas.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

namespace fp {

Camera* Canvas::worldCamera() const { return m_Camera.get(); }
void Canvas::SetWorldCamera(Camera* c) { m_Camera = c; }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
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
  Canvas* parent = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
  return parent ? parent->renderOrder() : m_SortingOrder;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::ForceUpdateCanvases() {
  RenderWorld& rw = RenderWorld::Current();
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
