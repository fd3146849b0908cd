/*
 * Collects world-space lines and triangles, then turns them into clip-space triangles for one
 * view. Adding only stores; Tessellate does the view-dependent work and leaves the batch
 * unchanged, so one batch can serve several cameras. Contents stay until Clear.
 */
#include "engine/render/DebugDrawBatch.h"

#include <algorithm>

namespace fp {

void DebugDrawBatch::Clear() {
  lines_.clear();
  triangles_.clear();
}

void DebugDrawBatch::AddLine(const Vector3& a, const Vector3& b, Color32 color, float widthPx) {
  lines_.push_back({a, b, color, widthPx});
}

void DebugDrawBatch::AddLoop(const std::vector<Vector3>& points, Color32 color, float widthPx) {
  // The modulo joins the last point back to the first.
  for (size_t i = 0; i < points.size(); ++i) AddLine(points[i], points[(i + 1) % points.size()], color, widthPx);
}

void DebugDrawBatch::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Color32 color) {
  triangles_.push_back({a, color});
  triangles_.push_back({b, color});
  triangles_.push_back({c, color});
}

namespace {

// Towards the eye along the view ray (perspective) or the view axis (orthographic):
// the point keeps its place on screen and comes a little nearer in depth.
Vector3 Pull(const DebugView& v, const Vector3& p) {
  if (v.orthographic) {
    float along = std::abs(glm::dot(p - v.eye, v.forward));
    return p - v.forward * (DebugDrawBatch::kPullMetres + DebugDrawBatch::kPullPerMetre * along);
  }
  Vector3 toEye = v.eye - p;
  float dist = glm::length(toEye);
  if (dist < 1e-6f) return p;
  // At 10 m the pull is 0.02 + 0.05 = 0.07 m. Capping it at half the distance keeps points very
  // close to the eye from being pulled past it.
  float pull = std::min(DebugDrawBatch::kPullMetres + DebugDrawBatch::kPullPerMetre * dist, 0.5f * dist);
  return p + toEye * (pull / dist);
}

Vector4 Clip(const DebugView& v, const Vector3& p) { return v.viewProjection * Vector4(Pull(v, p), 1); }

}  // namespace

void DebugDrawBatch::Tessellate(const DebugView& view, std::vector<DebugClipVertex>& out) const {
  out.clear();
  out.reserve(triangles_.size() + lines_.size() * 6);
  for (const DebugVertex& t : triangles_) out.push_back({Clip(view, t.position), t.color});

  // Pixels per NDC unit.
  const Vector2 half(std::max(view.widthPx, 1.0f) * 0.5f, std::max(view.heightPx, 1.0f) * 0.5f);
  for (const DebugLine& l : lines_) {
    Vector4 ca = Clip(view, l.a), cb = Clip(view, l.b);
    // GL's near plane is z = -w: keep the part with z + w >= 0.
    float da = ca.z + ca.w, db = cb.z + cb.w;
    if (da < 0 && db < 0) continue;
    // Moves the hidden end onto the near plane: with da = -1 and db = 3 the factor is 0.25, where
    // z + w is 0. At most one of these two clips runs, as lines with both ends behind were
    // skipped.
    if (da < 0) ca = glm::mix(ca, cb, da / (da - db));
    if (db < 0) cb = glm::mix(cb, ca, db / (db - da));
    if (!(ca.w > 1e-6f) || !(cb.w > 1e-6f)) continue;
    Vector2 na = Vector2(ca) / ca.w, nb = Vector2(cb) / cb.w;
    Vector2 px = (nb - na) * half;
    float len = glm::length(px);
    // A line seen end on has no screen direction; any unit vector will do, and the caps make it a
    // small square.
    Vector2 dir = len > 1e-4f ? px / len : Vector2(1, 0);
    float r = std::max(l.widthPx, 1.0f) * 0.5f;
    // Pixels become NDC per axis: a 2 pixel line on an 800 pixel wide view shifts by 1/400
    // sideways.
    Vector2 side = Vector2(-dir.y, dir.x) * r / half;
    Vector2 cap = dir * r / half;
    // Multiplying by w again cancels the GPU's perspective divide, while z and w keep the end's
    // depth.
    auto at = [](const Vector4& c, const Vector2& ndc) { return Vector4(ndc * c.w, c.z, c.w); };
    Vector4 a0 = at(ca, na - cap + side), a1 = at(ca, na - cap - side);
    Vector4 b0 = at(cb, nb + cap + side), b1 = at(cb, nb + cap - side);
    out.insert(out.end(), {{a0, l.color}, {a1, l.color}, {b0, l.color}, {a1, l.color}, {b1, l.color}, {b0, l.color}});
  }
}

}  // namespace fp
