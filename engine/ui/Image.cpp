/*
 * Builds the triangles of an image from its rect, colour and drawn sprite. PopulateMesh chooses by
 * type between a single quad, the nine-slice grid of AddSliced and the partial shapes of
 * AddFilled. The fills take their uvs from UvAt, so a cut-off part shows the same piece of the
 * sprite it would show in the full image, and the radial ones share AddSector. Changing either
 * sprite marks the layout for a rebuild, because the preferred size comes from whichever sprite is
 * active.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <cmath>

namespace fp::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a point linearly from the rect to the uv area, given as origin and size. With r.x 10, width
// 100 and p.x 35, s is 0.25; uv.x 0.5 and uv.z 0.2 then give u 0.55. A rect without extent maps to
// the uv origin instead of dividing by zero.
Vector2 UvAt(const Rect& r, const Vector4& uv, Vector2 p) {
  float s = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float t = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + s * uv.z, uv.y + t * uv.w};
}

// Where a ray from `c` (inside or on the rect) at `angle` radians leaves the rect.
Vector2 Exit(const Rect& r, Vector2 c, float angle) {
  Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1e30f;
  // Each axis gives the distance to the side the ray heads for, and the nearer one is the exit. An
  // almost parallel axis is skipped, since dividing by its component would blow up.
  if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? r.xMax() : r.xMin()) - c.x) / d.x);
  if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? r.yMax() : r.yMin()) - c.y) / d.y);
  // A centre pushed just outside by rounding gives a negative distance; the point then falls back
  // to the centre.
  if (t < 0 || t > 1e29f) t = 0;
  return c + d * t;
}

// The part of the rect swept from `start` by `sweep` radians (negative: clockwise)
// around `c`, as a fan.
void AddSector(UIMesh& mesh, const Rect& r, const Vector4& uv, Color32 color, Vector2 c, float start, float sweep) {
  if (std::fabs(sweep) < 1e-6f) return;
  float dir = sweep < 0 ? -1.0f : 1.0f, span = std::fabs(sweep);
  // Angles are kept relative to the start and measured along the sweep, so both directions sort in
  // ascending order. Corners inside the sweep join the two ends; without them a triangle would cut
  // straight across the corner.
  std::vector<float> rel{0.0f, span};
  Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (Vector2 k : corners) {
    Vector2 v = k - c;
    // A fan centred on a corner has no direction towards that corner.
    if (std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f) continue;
    float a = (std::atan2(v.y, v.x) - start) * dir;
    // fmod keeps the sign, so negative results are turned once. Clockwise from 90 degrees, a
    // corner at 135 gives -45 and so 315: it is reached last.
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    // Corners at either end of the sweep are already in the list and would only add slivers.
    if (a > 1e-5f && a < span - 1e-5f) rel.push_back(a);
  }
  std::sort(rel.begin(), rel.end());
  UIVertex center{c, UvAt(r, uv, c), color};
  for (size_t i = 0; i + 1 < rel.size(); ++i) {
    Vector2 p0 = Exit(r, c, start + dir * rel[i]), p1 = Exit(r, c, start + dir * rel[i + 1]);
    UIVertex a{p0, UvAt(r, uv, p0), color}, b{p1, UvAt(r, uv, p1), color};
    mesh.AddTriangle(center, a, b);
  }
}

float Deg(float d) { return d * kPi / 180.0f; }

}  // namespace

void Image::SetFillAmount(float f) { m_FillAmount = std::clamp(f, 0.0f, 1.0f); }

const Texture* Image::mainTexture() const {
  Sprite* s = activeSprite();
  return s ? s->texture() : nullptr;
}

void Image::SetSprite(Sprite* s) {
  // The comparison is with the stored sprite, not the drawn one, so a change hidden behind an
  // override still marks the layout.
  if (m_Sprite.get() == s) return;
  m_Sprite = s;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Image::SetOverrideSprite(Sprite* s) {
  if (overrideSprite_.get() == s) return;
  overrideSprite_ = s;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// A sprite 64 wide with multiplier 2 asks for 32. A multiplier of zero or less counts as 1, and
// having no sprite asks for 0, which is an opinion, unlike -1.
float Image::preferredWidth() const {
  Sprite* s = activeSprite();
  return s ? s->rect().width / (m_PixelsPerUnitMultiplier > 0 ? m_PixelsPerUnitMultiplier : 1) : 0;
}

float Image::preferredHeight() const {
  Sprite* s = activeSprite();
  return s ? s->rect().height / (m_PixelsPerUnitMultiplier > 0 ? m_PixelsPerUnitMultiplier : 1) : 0;
}

void Image::AddFilled(UIMesh& mesh, const Rect& r, const Vector4& uv, Color32 color, FillMethod method, int origin,
                      bool clockwise, float amount) {
  // Clamped here too, because this static function takes amounts that never went through
  // SetFillAmount.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  // Keeps the origin within the four-entry tables below: 5 becomes 1, and -1 becomes 3.
  origin &= 3;
  switch (method) {
    case FillMethod::Horizontal: {
      Rect part = r;
      part.width = r.width * amount;
      // Only origin 1 fills from the right; other values fill from the left. At width 200 and
      // amount 0.25, the part starts 150 in.
      if (origin == 1) part.x = r.xMax() - part.width;
      Vector2 uv0 = UvAt(r, uv, {part.xMin(), part.yMin()}), uv1 = UvAt(r, uv, {part.xMax(), part.yMax()});
      mesh.AddQuad({part.xMin(), part.yMin()}, {part.xMax(), part.yMax()}, uv0, uv1, color);
      return;
    }
    case FillMethod::Vertical: {
      Rect part = r;
      part.height = r.height * amount;
      if (origin == 1) part.y = r.yMax() - part.height;
      Vector2 uv0 = UvAt(r, uv, {part.xMin(), part.yMin()}), uv1 = UvAt(r, uv, {part.xMax(), part.yMax()});
      mesh.AddQuad({part.xMin(), part.yMin()}, {part.xMax(), part.yMax()}, uv0, uv1, color);
      return;
    }
    case FillMethod::Radial90: {
      static const Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float kFirst[4] = {0, -90, 180, 90};  // the quadrant's ccw-most start
      Vector2 c{r.x + kCorner[origin].x * r.width, r.y + kCorner[origin].y * r.height};
      // Seen from its corner, the rect spans a0 to a0 + 90 degrees. A clockwise fill starts at the
      // far end: origin 0 at amount 0.5 sweeps from 90 down to 45.
      float a0 = Deg(kFirst[origin]);
      if (clockwise) AddSector(mesh, r, uv, color, c, a0 + Deg(90), -Deg(90) * amount);
      else AddSector(mesh, r, uv, color, c, a0, Deg(90) * amount);
      return;
    }
    case FillMethod::Radial180: {
      static const Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float kInward[4] = {90, 0, -90, 180};
      Vector2 c{r.x + kEdge[origin].x * r.width, r.y + kEdge[origin].y * r.height};
      // The angle from the edge's middle straight into the rect; the half turn lies 90 degrees to
      // either side. Origin 0 clockwise starts at 180, along the bottom to the left, and passes
      // through 90.
      float in = Deg(kInward[origin]);
      if (clockwise) AddSector(mesh, r, uv, color, c, in + Deg(90), -Deg(180) * amount);
      else AddSector(mesh, r, uv, color, c, in - Deg(90), Deg(180) * amount);
      return;
    }
    case FillMethod::Radial360: {
      static const float kStart[4] = {-90, 0, 90, 180};
      AddSector(mesh, r, uv, color, r.center(), Deg(kStart[origin]), Deg(360) * amount * (clockwise ? -1.0f : 1.0f));
      return;
    }
  }
}

void Image::AddSliced(UIMesh& mesh, const Rect& r, Color32 c) const {
  // Needs an active sprite; PopulateMesh checks for one before calling.
  const Sprite* s = activeSprite();
  Vector4 uv = s->uvRect();
  Vector4 b = s->border();  // left, bottom, right, top in texture pixels
  Texture2D* tex = s->texture();
  float tw = tex && tex->width() > 0 ? float(tex->width()) : 1, th = tex && tex->height() > 0 ? float(tex->height()) : 1;
  float mult = m_PixelsPerUnitMultiplier > 0 ? m_PixelsPerUnitMultiplier : 1;
  // Positions use the scaled border while the uvs below use raw texture pixels, so the multiplier
  // resizes the corners without changing which texels they show.
  Vector4 lb = b / mult;  // local border
  // Shrink evenly when the rect cannot hold both borders.
  float sx = lb.x + lb.z > r.width && lb.x + lb.z > 0 ? r.width / (lb.x + lb.z) : 1;
  float sy = lb.y + lb.w > r.height && lb.y + lb.w > 0 ? r.height / (lb.y + lb.w) : 1;
  // With left and right borders of 20 in a rect 30 wide, sx is 0.75: both shrink to 15 and the
  // middle column vanishes. Each axis shrinks on its own.
  float xs[4] = {r.xMin(), r.xMin() + lb.x * sx, r.xMax() - lb.z * sx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + lb.y * sy, r.yMax() - lb.w * sy, r.yMax()};
  float us[4] = {uv.x, uv.x + b.x / tw, uv.x + uv.z - b.z / tw, uv.x + uv.z};
  float vs[4] = {uv.y, uv.y + b.y / th, uv.y + uv.w - b.w / th, uv.y + uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !m_FillCenter) continue;
      // Missing borders and a squeezed-out middle leave cells without area, which add no quad.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    }
}

// Vertices are in the rect's local units, so the pixels-per-unit argument goes unused.
void Image::PopulateMesh(UIMesh& mesh, float) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color32 c = ToColor32(m_Color);
  Sprite* sprite = activeSprite();
  Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
  switch (m_Type) {
    case ImageType::Simple:
      mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}, c);
      break;
    case ImageType::Sliced:
      if (sprite) AddSliced(mesh, r, c);
      else mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, c);
      break;
    case ImageType::Filled:
      AddFilled(mesh, r, uv, c, m_FillMethod, m_FillOrigin, m_FillClockwise, m_FillAmount);
      break;
  }
}

// The override sprite is not registered, so reflection sees only the sprite itself.
void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("m_Sprite", &Image::m_Sprite)
      .Field("m_Type", &Image::m_Type)
      .Field("m_FillMethod", &Image::m_FillMethod)
      .Field("m_FillAmount", &Image::m_FillAmount)
      .Field("m_FillClockwise", &Image::m_FillClockwise)
      .Field("m_FillOrigin", &Image::m_FillOrigin)
      .Field("m_FillCenter", &Image::m_FillCenter)
      .Field("m_PixelsPerUnitMultiplier", &Image::m_PixelsPerUnitMultiplier);
}

}  // namespace fp::ui
