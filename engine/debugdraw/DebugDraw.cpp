// The overlay's drawing. Sections:
//   1. Service: hooking the renderer
//   2. Shapes: circles, arrow heads, dashes
//   3. Navigation mesh
//   4. Navigation links
//   5. Colliders

#include "engine/debugdraw/DebugDraw.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDrawBatch.h"
#include "engine/render/RenderService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace fp {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCircleSegments = 32;
constexpr float kOutlinePx = 1.5f;
constexpr float kWirePx = 2.0f;
constexpr float kLinkPx = 3.0f;

Color32 WithAlpha(Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }
Color32 Darker(Color32 c) {
  return {static_cast<uint8_t>(c.r * 0.6f), static_cast<uint8_t>(c.g * 0.6f), static_cast<uint8_t>(c.b * 0.6f), 255};
}

}  // namespace

// ---- 1. Service ------------------------------------------------------------------

DebugDraw& DebugDraw::Install(Engine& engine) {
  if (DebugDraw* existing = engine.GetService<DebugDraw>()) return *existing;  // one overlay per context
  DebugDraw* d = engine.AddService(std::make_unique<DebugDraw>());
  d->HookRenderer(engine);
  return *d;
}

void DebugDraw::HookRenderer(Engine& engine) {
  if (render_) return;
  render_ = engine.GetService<RenderService>();
  if (render_) pass_ = render_->AddDebugPass([this](DebugDrawBatch& batch) { Fill(batch); });
}

void DebugDraw::OnPlatformEvents() {
  if (!render_) HookRenderer(Engine::Current());
}

void DebugDraw::OnShutdown() {
  if (render_ && pass_ && Engine::Current().GetService<RenderService>() == render_) render_->RemoveDebugPass(pass_);
  render_ = nullptr;
  pass_ = 0;
}

Color32 DebugDraw::AreaColor(int area) {
  // Area 0 is the common floor: blue. The others are told apart from it, from the
  // link and collider colours, and from each other.
  static constexpr std::array<Color32, 8> kPalette{{
      {40, 140, 255, 255},   // 0 Walkable
      {120, 120, 120, 255},  // 1 Not Walkable (never in a mesh)
      {0, 190, 190, 255},    // 2 Jump
      {150, 100, 255, 255},  // 3 (the game's doorways)
      {160, 120, 60, 255},
      {20, 60, 170, 255},
      {130, 160, 40, 255},
      {200, 120, 170, 255},
  }};
  return kPalette[static_cast<size_t>(area) % kPalette.size()];
}

// ---- 2. Shapes --------------------------------------------------------------------

namespace {

// An arc of radius r round `centre` in the plane of the unit vectors u, v, from
// angle a0 to a1 (radians, from u towards v).
void Arc(DebugDrawBatch& b, const Vector3& centre, const Vector3& u, const Vector3& v, float r, float a0, float a1,
         Color32 color, float widthPx) {
  int n = std::max(2, static_cast<int>(std::ceil(kCircleSegments * std::abs(a1 - a0) / (2 * kPi))));
  Vector3 prev = centre + r * (std::cos(a0) * u + std::sin(a0) * v);
  for (int i = 1; i <= n; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    Vector3 p = centre + r * (std::cos(a) * u + std::sin(a) * v);
    b.AddLine(prev, p, color, widthPx);
    prev = p;
  }
}

void Circle(DebugDrawBatch& b, const Vector3& centre, const Vector3& u, const Vector3& v, float r, Color32 color,
            float widthPx) {
  Arc(b, centre, u, v, r, 0, 2 * kPi, color, widthPx);
}

// Horizontal unit vector across `dir` (X when `dir` is vertical).
Vector3 Across(const Vector3& dir) {
  Vector3 s = glm::cross(Vector3(0, 1, 0), dir);
  float len = glm::length(s);
  return len > 1e-4f ? s / len : Vector3(1, 0, 0);
}

// A filled arrow head with its tip at `tip`, pointing along the unit `dir`.
void ArrowHead(DebugDrawBatch& b, const Vector3& tip, const Vector3& dir, float length, Color32 color) {
  Vector3 side = Across(dir) * (0.5f * length);
  Vector3 base = tip - dir * length;
  b.AddTriangle(tip, base + side, base - side, color);
}

// A dashed line: dashes of `dash` metres with gaps of `gap` metres.
void Dashed(DebugDrawBatch& b, const Vector3& from, const Vector3& to, float dash, float gap, Color32 color,
            float widthPx) {
  float len = glm::distance(from, to);
  if (len < 1e-5f) return;
  Vector3 dir = (to - from) / len;
  for (float t = 0; t < len; t += dash + gap) b.AddLine(from + dir * t, from + dir * std::min(t + dash, len), color, widthPx);
}

// The outline of a sphere as the main camera sees it (its three great circles
// alone read as a flat disc from most angles). Nothing without a main camera.
void SphereOutline(DebugDrawBatch& b, const Vector3& centre, float r, Color32 color) {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Transform* t = cam->transform();
  Vector3 toEye = cam->orthographic() ? -t->forward() : t->position() - centre;
  float d2 = glm::dot(toEye, toEye);
  if (!cam->orthographic() && d2 <= r * r * 1.0001f) return;  // the eye is inside
  Vector3 n = toEye / std::sqrt(d2);
  // The tangent points from the eye form a circle nearer the eye than the centre.
  Vector3 c = cam->orthographic() ? centre : centre + toEye * (r * r / d2);
  float rr = cam->orthographic() ? r : r * std::sqrt(1 - r * r / d2);
  Vector3 u = Across(n);  // across the view, so perpendicular to n
  Circle(b, c, u, glm::cross(n, u), rr, color, kWirePx);
}

struct EdgeKey {
  size_t operator()(uint64_t k) const { return std::hash<uint64_t>()(k); }
};
uint64_t Edge(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

}  // namespace

// ---- 3. Navigation mesh -----------------------------------------------------------

namespace {

// The triangulation fans each polygon from its own copy of the polygon's
// vertices, so an edge that only one triangle uses is a polygon outline and an
// edge two triangles share is a fan diagonal inside a polygon.
void DrawNavMesh(DebugDrawBatch& b) {
  NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
  const size_t count = tri.indices.size() / 3;
  std::unordered_map<uint64_t, int, EdgeKey> uses;
  uses.reserve(tri.indices.size());
  for (size_t t = 0; t < count; ++t) {
    const uint32_t* i = &tri.indices[t * 3];
    Color32 c = DebugDraw::AreaColor(t < tri.areas.size() ? tri.areas[t] : 0);
    b.AddTriangle(tri.vertices[i[0]], tri.vertices[i[1]], tri.vertices[i[2]], WithAlpha(c, DebugDraw::kNavMeshFillAlpha));
    for (int e = 0; e < 3; ++e) ++uses[Edge(i[e], i[(e + 1) % 3])];
  }
  for (size_t t = 0; t < count; ++t) {
    const uint32_t* i = &tri.indices[t * 3];
    Color32 c = Darker(DebugDraw::AreaColor(t < tri.areas.size() ? tri.areas[t] : 0));
    for (int e = 0; e < 3; ++e)
      if (uses[Edge(i[e], i[(e + 1) % 3])] == 1) b.AddLine(tri.vertices[i[e]], tri.vertices[i[(e + 1) % 3]], c, kOutlinePx);
  }
}

// ---- 4. Navigation links ------------------------------------------------------------

void DrawLink(DebugDrawBatch& b, const NavMeshLink& link) {
  const Color32 color = link.isOpen() ? DebugDraw::kLinkOpen : DebugDraw::kLinkClosed;
  const Vector3 start = link.worldStartPoint(), end = link.worldEndPoint();
  const float len = glm::distance(start, end);
  Vector3 snappedStart, snappedEnd;
  const bool baked = link.GetBakedEnds(snappedStart, snappedEnd);
  if (baked) {
    b.AddLine(start, end, color, kLinkPx);
    if (glm::distance(start, snappedStart) > 0.01f) b.AddLine(start, snappedStart, color, kOutlinePx);
    if (glm::distance(end, snappedEnd) > 0.01f) b.AddLine(end, snappedEnd, color, kOutlinePx);
  } else {
    Dashed(b, start, end, 0.25f, 0.15f, color, kLinkPx);
  }
  if (len < 1e-4f) return;
  const Vector3 dir = (end - start) / len;
  const float w = std::abs(link.width());
  if (w > 0) {
    Vector3 side = Across(dir) * (0.5f * w);
    Vector3 q[4] = {start + side, end + side, end - side, start - side};
    Color32 band = WithAlpha(color, DebugDraw::kLinkBandAlpha);
    b.AddTriangle(q[0], q[1], q[2], band);
    b.AddTriangle(q[0], q[2], q[3], band);
    b.AddLoop({q[0], q[1], q[2], q[3]}, color, kOutlinePx);
  }
  const float head = std::clamp(0.25f * len, 0.15f, 0.5f);
  ArrowHead(b, end, dir, head, color);
  if (link.bidirectional()) ArrowHead(b, start, -dir, head, color);
}

// ---- 5. Colliders -------------------------------------------------------------------

void DrawCollider(DebugDrawBatch& b, const Collider& c) {
  ColliderGeometry g;
  if (!c.GetGeometry(g)) return;
  const Color32 color = c.isTrigger() ? DebugDraw::kTrigger : DebugDraw::kSolidCollider;
  const Vector3 axes[3] = {g.rotation * Vector3(1, 0, 0), g.rotation * Vector3(0, 1, 0), g.rotation * Vector3(0, 0, 1)};
  switch (g.shape) {
    case ColliderShape::Box: {
      Vector3 corner[8];
      for (int i = 0; i < 8; ++i)
        corner[i] = g.position + axes[0] * (i & 1 ? g.halfExtents.x : -g.halfExtents.x) +
                    axes[1] * (i & 2 ? g.halfExtents.y : -g.halfExtents.y) +
                    axes[2] * (i & 4 ? g.halfExtents.z : -g.halfExtents.z);
      // Corners that differ in one bit share an edge.
      for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
          if (!(i & bit)) b.AddLine(corner[i], corner[i | bit], color, kWirePx);
      break;
    }
    case ColliderShape::Sphere:
      for (int a = 0; a < 3; ++a) Circle(b, g.position, axes[a], axes[(a + 1) % 3], g.radius, color, kWirePx);
      SphereOutline(b, g.position, g.radius, color);
      break;
    case ColliderShape::Capsule: {
      const int a = std::clamp(g.axis, 0, 2);
      const Vector3 up = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      const Vector3 top = g.position + up * g.halfHeight, bottom = g.position - up * g.halfHeight;
      Circle(b, top, u, v, g.radius, color, kWirePx);
      Circle(b, bottom, u, v, g.radius, color, kWirePx);
      for (const Vector3& s : {u, v, -u, -v}) b.AddLine(top + s * g.radius, bottom + s * g.radius, color, kWirePx);
      for (const Vector3& s : {u, v}) {
        Arc(b, top, s, up, g.radius, 0, kPi, color, kWirePx);
        Arc(b, bottom, s, -up, g.radius, 0, kPi, color, kWirePx);
      }
      break;
    }
    case ColliderShape::Mesh: {
      if (!g.vertices || !g.indices) break;
      const std::vector<Vector3>& verts = *g.vertices;
      const std::vector<uint32_t>& idx = *g.indices;
      std::vector<Vector3> world(verts.size());
      for (size_t i = 0; i < verts.size(); ++i) world[i] = g.position + g.rotation * (g.scale * verts[i]);
      std::unordered_set<uint64_t, EdgeKey> seen;
      seen.reserve(idx.size());
      for (size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
          uint32_t i0 = idx[t + e], i1 = idx[t + (e + 1) % 3];
          if (i0 >= world.size() || i1 >= world.size()) continue;
          if (seen.insert(Edge(i0, i1)).second) b.AddLine(world[i0], world[i1], color, kOutlinePx);
        }
      break;
    }
  }
}

}  // namespace

void DebugDraw::Fill(DebugDrawBatch& batch) const {
  // Navigation and physics are read only where they exist: the facades would
  // install them, and nothing may be installed from inside a frame's service step.
  if (NavigationService::CurrentOrNull()) {
    DrawNavMesh(batch);
    for (NavMeshLink* link : FindObjectsOfType<NavMeshLink>(true))
      if (!link->gameObject()->isTemplate()) DrawLink(batch, *link);
  }
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
    world->ForEachCollider([&batch](const Collider& c) { DrawCollider(batch, c); });
}

}  // namespace fp
