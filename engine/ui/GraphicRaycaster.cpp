/*
 * Finds which drawn graphics lie under the pointer. Raycast walks the list left by the last canvas
 * pass, keeps entries of its own root canvas, and meets each graphic's plane with a ray from the
 * pointer. Hits are collected locally, sorted and then appended, so results from other raycasters
 * keep their order.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace fp {

Canvas* GraphicRaycaster::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  Canvas* mine = canvas();
  if (!mine) return;
  Canvas* root = mine->rootCanvas();
  std::vector<RaycastResult> hits;
  for (const DrawnGraphic& d : CanvasUpdate::drawn()) {
    Graphic* g = d.graphic.get();
    if (!g || d.rootCanvas.get() != root || !g->raycastTarget() || !d.blocksRaycasts) continue;
    // The list dates from the last canvas pass, so a graphic may have been destroyed or disabled
    // since.
    if (!g->isActiveAndEnabled()) continue;
    if (d.clipped && !d.clip.Contains(e.position)) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    Transform* t = g->transform();
    // A ray through the pointer against the graphic's plane.
    Vector3 origin, dir;
    Camera* cam = d.camera;
    if (cam) {
      Ray ray = cam->ScreenPointToRay({e.position.x, e.position.y, 0});
      origin = ray.origin, dir = ray.direction;
    } else {
      // Without a camera, world x and y are taken as screen pixels, so the ray runs straight along
      // +z from far in front.
      origin = {e.position.x, e.position.y, -1e4f}, dir = {0, 0, 1};
    }
    Vector3 normal = t->forward();
    float denom = glm::dot(normal, dir);
    // The graphic is edge-on to the ray, and the division below would blow up.
    if (std::fabs(denom) < 1e-8f) continue;
    if (m_IgnoreReversedGraphics && denom < 0) continue;  // its front faces -forward, towards the viewer
    float dist = glm::dot(t->position() - origin, normal) / denom;
    if (dist < 0) continue;
    Vector3 hit = origin + dir * dist;
    // Testing in local space lets the plain rect comparison work for rotated and scaled graphics
    // too.
    Vector3 local = t->InverseTransformPoint(hit);
    Rect r = rt->rect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
    if (!g->IsRaycastLocationValid({local.x, local.y})) continue;
    RaycastResult res;
    res.gameObject = g->gameObject();
    res.module = this;
    res.distance = cam ? dist : 0;
    res.sortingPriority = sortingPriority();
    res.depth = d.depth;
    res.worldPosition = hit;
    res.worldNormal = -normal;
    res.screenPosition = e.position;
    hits.push_back(res);
  }
  // Later draws have the greater depth and come first; stable sorting keeps draw-list order for
  // equal depths.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  results.insert(results.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
  t.Field("m_IgnoreReversedGraphics", &GraphicRaycaster::m_IgnoreReversedGraphics);
}

}  // namespace fp
