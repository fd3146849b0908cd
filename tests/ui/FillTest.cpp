// Filled images: which part of the rect each method, origin and direction covers.

#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

// Reads the vertices in threes as separate triangles. A point is inside one when the three cross
// products do not have mixed signs, so either winding works and a point on an edge, where a
// product is 0, counts as inside. An empty mesh contains nothing.
bool Inside(const UIMesh& m, Vector2 p) {
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    Vector2 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
    auto cross = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// Adds half the absolute cross product of each triangle, so opposite windings cannot cancel out.
// Overlapping triangles count twice, which makes an overlap show up as too large an area.
float Area(const UIMesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    Vector2 p = m.vertices[i].position, q = m.vertices[i + 1].position, r = m.vertices[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return a;
}

TEST(ImageFill, MethodsOriginsAndDirectionsCoverTheRightPart) {
  using ui::FillMethod;
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> in, out;  // points of the unit rect (-1..1)
  };
  // The points sit on both sides of the expected border. A quarter from the right of a rect 2 wide
  // covers x from 0.5 to 1, so 0.9 is in and 0.4 is out; a fifth from the top covers y from 0.6 to
  // 1, so 0.5 is out.
  const Case cases[] = {
      {"radial 360 from the bottom, clockwise, a quarter", FillMethod::Radial360, 0, true, 0.25f,
       {{-0.5f, -0.5f}, {-0.05f, -0.9f}}, {{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}},
      {"radial 360 from the bottom, anticlockwise, a quarter", FillMethod::Radial360, 0, false, 0.25f,
       {{0.5f, -0.5f}}, {{-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}},
      {"radial 360 from the top, clockwise, three quarters", FillMethod::Radial360, 2, true, 0.75f,
       {{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, {{-0.5f, 0.5f}}},
      {"radial 90 around the bottom-left corner, clockwise, half", FillMethod::Radial90, 0, true, 0.5f,
       {{-0.8f, 0.5f}}, {{0.5f, -0.8f}}},
      {"radial 180 around the bottom edge, clockwise, half", FillMethod::Radial180, 0, true, 0.5f,
       {{-0.5f, 0.5f}, {-0.5f, -0.5f}}, {{0.5f, 0.5f}, {0.5f, -0.5f}}},
      {"horizontal from the right, a quarter", FillMethod::Horizontal, 1, true, 0.25f,
       {{0.9f, 0}}, {{0.4f, 0}, {-0.9f, 0}}},
      {"vertical from the bottom, half", FillMethod::Vertical, 0, true, 0.5f, {{0, -0.5f}}, {{0, 0.5f}}},
      {"vertical from the top, a fifth", FillMethod::Vertical, 1, true, 0.2f, {{0, 0.9f}}, {{0, 0.5f}, {0, -0.5f}}},
  };
  const Rect r(-1, -1, 2, 2);
  for (const Case& c : cases) {
    UIMesh m;
    ui::Image::AddFilled(m, r, {0, 0, 1, 1}, {255, 255, 255, 255}, c.method, c.origin, c.clockwise, c.amount);
    for (Vector2 p : c.in) EXPECT_TRUE(Inside(m, p)) << c.what << " at " << p.x << "," << p.y;
    for (Vector2 p : c.out) EXPECT_FALSE(Inside(m, p)) << c.what << " at " << p.x << "," << p.y;
  }
}

TEST(ImageFill, RadialAreasMatchTheAmountOnASquareAndUvsFollowPositions) {
  const Rect r(0, 0, 100, 100);
  // These amounts are whole eighths of a turn. Only at such steps does the share of the angle
  // equal the share of a square's area: 0.125 is a 45 degree triangle of 50 x 50 / 2 = 1250, an
  // eighth of 10000.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    UIMesh m;
    ui::Image::AddFilled(m, r, {0, 0, 1, 1}, {}, ui::FillMethod::Radial360, 1, false, amount);
    EXPECT_NEAR(Area(m), 10000 * amount, 1) << amount;
    for (const UIVertex& v : m.vertices) {
      // The full 0..1 texture range spans 100 units, so a vertex at x 50 must have u 0.5, also
      // where the fill cuts an edge.
      EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
      EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5f);
    }
  }
  UIMesh empty;
  // An amount of 0 must add no vertices at all, not triangles without area.
  ui::Image::AddFilled(empty, r, {0, 0, 1, 1}, {}, ui::FillMethod::Radial360, 0, true, 0);
  EXPECT_TRUE(empty.vertices.empty());
  ui::Image img;
  img.SetFillAmount(1.7f);
  EXPECT_EQ(img.fillAmount(), 1);
  img.SetFillAmount(-2);
  EXPECT_EQ(img.fillAmount(), 0);
}

}  // namespace
}  // namespace fp::test
