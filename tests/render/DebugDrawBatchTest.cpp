// DebugDrawBatch::Tessellate: lines become quads of their width in pixels,
// clipped to the near plane; points are pulled towards the eye without moving on
// screen.

#include "engine/render/DebugDrawBatch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace fp;

namespace {

// A camera at the origin looking along +Z (GL's view turns +Z into -Z), 90 degrees, 800 x 600.
DebugView View() {
  DebugView v;
  Matrix4x4 view = glm::scale(Matrix4x4(1), Vector3(1, 1, -1));
  v.viewProjection = glm::perspective(glm::radians(90.0f), 800.0f / 600.0f, 0.3f, 100.0f) * view;
  v.widthPx = 800;
  v.heightPx = 600;
  return v;
}

Vector2 Pixels(const DebugView& v, const Vector4& clip) {
  return (Vector2(clip) / clip.w * 0.5f + 0.5f) * Vector2(v.widthPx, v.heightPx);
}

TEST(DebugDrawBatch, LinesAreQuadsOfTheirPixelWidthClippedToTheNearPlane) {
  const DebugView view = View();
  DebugDrawBatch batch;
  batch.AddLine({-1, 0, 5}, {1, 0, 5}, {255, 0, 0, 255}, 4);
  std::vector<DebugClipVertex> out;
  batch.Tessellate(view, out);
  ASSERT_EQ(out.size(), 6u);
  float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
  for (const DebugClipVertex& v : out) {
    Vector2 p = Pixels(view, v.clip);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
  }
  EXPECT_NEAR(maxY - minY, 4, 1e-3f);  // 4 pixels across
  // End to end: the line's own length on screen plus a square cap at each end.
  Vector2 a = Pixels(view, view.viewProjection * Vector4(-1, 0, 5, 1)), b = Pixels(view, view.viewProjection * Vector4(1, 0, 5, 1));
  EXPECT_NEAR(maxX - minX, glm::distance(a, b) + 4, 1e-2f);

  // From behind the eye to in front of it: only the visible part, every vertex in front.
  batch.Clear();
  batch.AddLine({0, 1, -5}, {0, 1, 5}, {0, 255, 0, 255});
  batch.AddLine({0, 0, -5}, {1, 0, -2}, {0, 0, 255, 255});  // wholly behind: left out
  batch.Tessellate(view, out);
  ASSERT_EQ(out.size(), 6u);
  for (const DebugClipVertex& v : out) {
    EXPECT_GT(v.clip.w, 0);
    EXPECT_GE(v.clip.z + v.clip.w, -1e-4f);
    EXPECT_EQ(v.color.g, 255);
  }
}

TEST(DebugDrawBatch, PointsComeNearerTheEyeWithoutMovingOnScreen) {
  const DebugView view = View();
  DebugDrawBatch batch;
  const Vector3 p(2, 1, 10);
  batch.AddTriangle(p, p, p, {1, 2, 3, 4});
  std::vector<DebugClipVertex> out;
  batch.Tessellate(view, out);
  ASSERT_EQ(out.size(), 3u);
  Vector4 plain = view.viewProjection * Vector4(p, 1);
  EXPECT_NEAR(glm::distance(Pixels(view, out[0].clip), Pixels(view, plain)), 0, 1e-3f);
  EXPECT_LT(out[0].clip.z / out[0].clip.w, plain.z / plain.w) << "nearer in depth";
  // The pull in world units: 2 cm plus 0.5 % of the distance, so the new depth (w) is that much less.
  float dist = glm::length(p);
  float pull = DebugDrawBatch::kPullMetres + DebugDrawBatch::kPullPerMetre * dist;
  EXPECT_NEAR(plain.w - out[0].clip.w, pull * p.z / dist, 1e-4f);
}

}  // namespace
