/*
 * Walks from a rect up to its canvas to pick a camera, then casts a ray from the screen point onto
 * the rect's plane and converts the hit to local units. The containment test is that conversion
 * followed by a bounds check, so both agree on which camera and plane count.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace fp {

Camera* RectTransformUtility::CanvasCamera(const RectTransform* rt) {
  Canvas* nearest = nullptr;
  // Stops at the first enabled canvas, starting with the rect itself; that canvas's root then
  // decides the mode.
  for (Transform* t = rt->transform(); t && !nearest; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) nearest = c;
  Canvas* root = nearest ? nearest->rootCanvas() : nullptr;
  if (!root) return nullptr;
  switch (root->renderMode()) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera();
    case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local) {
  const Transform* t = rt->transform();
  Vector3 origin, dir;
  if (Camera* cam = CanvasCamera(rt)) {
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    origin = ray.origin, dir = ray.direction;
  } else {
    // Starts far in front: screen (300, 200) against a rect at z 0 travels 10000 units and lands
    // on (300, 200, 0).
    origin = {screen.x, screen.y, -1e4f}, dir = {0, 0, 1};
  }
  Vector3 normal = t->forward();
  float denom = glm::dot(normal, dir);
  if (std::fabs(denom) < 1e-8f) return false;
  float dist = glm::dot(t->position() - origin, normal) / denom;
  if (dist < 0) return false;
  Vector3 p = t->InverseTransformPoint(origin + dir * dist);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rt, screen, p)) return false;
  Rect r = rt->rect();
  // All four edges count as inside.
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace fp
