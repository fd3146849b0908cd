/*
 * Turns a camera's transform, projection settings and normalised rect into matrices, and converts
 * points between world, viewport and screen space. The target's size feeds the pixel rect, the
 * rect feeds the aspect ratio, and that feeds both the projection and its inverse conversions.
 * Nothing derived is cached here, so a changed setting shows in the next call. The static lookups
 * read the current RenderWorld, which a camera joins when enabled and leaves when disabled.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace fp {

Camera* Camera::main() {
  for (const Ref<Camera>& r : RenderWorld::Current().cameras())
    if (Camera* c = r.get(); c && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::current() { return RenderWorld::Current().currentCamera(); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& r : RenderWorld::Current().cameras())
    if (Camera* c = r.get()) out.push_back(c);
  return out;
}

RenderTexture* Camera::targetTexture() const { return m_TargetTexture.get(); }
void Camera::SetTargetTexture(RenderTexture* t) { m_TargetTexture = t; }

Vector2 Camera::targetSize() const {
  if (RenderTexture* t = m_TargetTexture.get()) return {float(t->width()), float(t->height())};
  const RenderWorld& w = RenderWorld::Current();
  return {float(w.screenWidth()), float(w.screenHeight())};
}

Rect Camera::pixelRect() const {
  Vector2 size = targetSize();
  // Both edges are clamped, not the size, so a rect hanging off the target loses only the part
  // outside. On an 800 pixel wide target, x = -0.25 with width 0.5 gives edges 0 and 0.25: 200
  // pixels, not 400.
  float x0 = std::clamp(m_Rect.x, 0.0f, 1.0f), y0 = std::clamp(m_Rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(m_Rect.x + m_Rect.z, 0.0f, 1.0f), y1 = std::clamp(m_Rect.y + m_Rect.w, 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rect has no ratio; 1 avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Camera space follows GL (looking down -Z): undo the flip of worldToCameraMatrix.
  const Transform* t = transform();
  // Only position and rotation enter the pose, so the object's scale never stretches the view.
  // worldToCameraMatrix must build the same pose to remain the inverse of this.
  Matrix4x4 pose = glm::translate(Matrix4x4(1), t->position()) * glm::mat4_cast(t->rotation());
  return pose * glm::scale(Matrix4x4(1), Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  Matrix4x4 pose = glm::translate(Matrix4x4(1), t->position()) * glm::mat4_cast(t->rotation());
  // The one handedness change: the camera's +Z (forward, left-handed) becomes GL's -Z.
  return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4x4 Camera::projectionMatrix() const {
  // The limits keep near above zero, which the perspective divide needs, and far beyond near, so
  // the depth range does not collapse.
  float n = std::max(m_NearClipPlane, 1e-4f), f = std::max(m_FarClipPlane, n + 1e-3f), a = aspect();
  if (m_Orthographic) {
    float h = m_OrthographicSize;
    // The size is half the height: size 5 with aspect 2 spans -10..10 across and -5..5 up.
    return glm::orthoRH_NO(-h * a, h * a, -h, h, n, f);
  }
  return glm::perspectiveRH_NO(glm::radians(std::clamp(m_FieldOfView, 1e-3f, 179.0f)), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = projectionMatrix() * view;
  // In perspective, w is the distance in front of the eye and reaches zero in the eye's plane. A
  // tiny w is replaced by one of the same sign, so the division stays finite.
  float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
  // View space looks down -Z, so the negated z is positive in front of the camera and negative
  // behind it. Callers need that sign, since x and y alone can look valid for a point behind.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty rect maps to 0 rather than dividing by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // Straight from the projection's parameters: no matrix inverse, so no precision loss.
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1, d = v.z, a = aspect();
  Vector3 local;
  if (m_Orthographic) {
    local = {nx * m_OrthographicSize * a, ny * m_OrthographicSize, d};
  } else {
    // The field of view is clamped exactly as in projectionMatrix, or the round trip would drift.
    // At 60 degrees t is about 0.577, so the top edge (v.y = 1) at distance 10 lies 5.77 units
    // above the axis.
    float t = std::tan(glm::radians(std::clamp(m_FieldOfView, 1e-3f, 179.0f)) * 0.5f);
    local = {nx * d * t * a, ny * d * t, d};
  }
  const Transform* tr = transform();
  return tr->position() + tr->rotation() * local;  // local: +Z forward (the world's convention)
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // The incoming z is ignored: the ray starts on the near plane whatever depth the caller passed.
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, m_NearClipPlane});
  if (m_Orthographic) return Ray(origin, transform()->forward());
  // Perspective rays fan out from the eye, so the direction runs from the eye to the near-plane
  // point.
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::OnEnable() { RenderWorld::Current().AddCamera(this); }
void Camera::OnDisable() { RenderWorld::Current().RemoveCamera(this); }

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("m_Orthographic", &Camera::m_Orthographic)
      .Field("m_OrthographicSize", &Camera::m_OrthographicSize)
      .Field("m_FieldOfView", &Camera::m_FieldOfView)
      .Field("m_NearClipPlane", &Camera::m_NearClipPlane)
      .Field("m_FarClipPlane", &Camera::m_FarClipPlane)
      .Field("m_Depth", &Camera::m_Depth)
      .Field("m_CullingMask", &Camera::m_CullingMask)
      .Field("m_ClearFlags", &Camera::m_ClearFlags)
      .Field("m_BackgroundColor", &Camera::m_BackgroundColor)
      .Field("m_Rect", &Camera::m_Rect)
      .Field("m_TargetTexture", &Camera::m_TargetTexture);
}

}  // namespace fp
