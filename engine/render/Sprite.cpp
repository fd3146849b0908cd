/*
 * Holds a rectangle of a texture and derives from it the sizes that drawing needs. rect() resolves
 * the stored rectangle against the texture, worldSize() divides that by the pixel density and
 * bounds() places the result around the pivot, while uvRect() turns the same rectangle into
 * texture coordinates. These results are computed on every call, so a change made through Set
 * shows at once.
 */
#include "engine/render/Sprite.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace fp {

Texture2D* Sprite::texture() const { return texture_.get(); }

Sprite* Sprite::Create(Texture2D* texture, const Rect& rectTopLeft, Vector2 pivot, float pixelsPerUnit) {
  auto* s = Asset::CreateInstance<Sprite>();
  s->SetName("Sprite");
  s->Set(texture, rectTopLeft, pivot, pixelsPerUnit);
  return s;
}

void Sprite::Set(Texture2D* texture, const Rect& r, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  texture_ = texture;
  rect_ = {r.x, r.y, r.width, r.height};
  pivot_ = pivot;
  pixelsPerUnit_ = pixelsPerUnit;
  border_ = border;
}

Rect Sprite::rect() const {
  Texture2D* t = texture_.get();
  float w = rect_.z, h = rect_.w;
  // One missing side is enough to take both from the texture; x and y stay as stored.
  if ((w <= 0 || h <= 0) && t) {
    w = static_cast<float>(t->width());
    h = static_cast<float>(t->height());
  }
  return {rect_.x, rect_.y, w, h};
}

Vector2 Sprite::worldSize() const {
  Rect r = rect();
  float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 100;
  return {r.width / ppu, r.height / ppu};
}

Bounds Sprite::bounds() const {
  Vector2 s = worldSize();
  Vector3 mn(-pivot_.x * s.x, -pivot_.y * s.y, 0);
  Bounds b;
  b.SetMinMax(mn, mn + Vector3(s.x, s.y, 0));
  return b;
}

Vector4 Sprite::uvRect() const {
  Texture2D* t = texture_.get();
  if (!t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
  Rect r = rect();
  // In a 256 x 128 texture the rect 0, 0, 64, 32 gives 0, 0.75, 0.25, 0.25, since its lower edge
  // at y = 32 lies at 1 - 32/128.
  float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
  // Textures are uploaded with the image's bottom row at v = 0.
  return {r.x / tw, 1.0f - (r.y + r.height) / th, r.width / tw, r.height / th};
}

void Sprite::Reflect(TypeBuilder<Sprite>& t) {
  t.Field("texture", &Sprite::texture_)
      .Field("rect", &Sprite::rect_)
      .Field("pivot", &Sprite::pivot_)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_)
      .Field("border", &Sprite::border_);
}

}  // namespace fp
