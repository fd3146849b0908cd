#pragma once
// A rectangle of a texture drawn as a flat picture in the world or the UI.
//   {"type": "Sprite", "fields": {"texture": {"asset": "Textures/Hero.json"},
//     "rect": [0, 0, 64, 96], "pivot": [0.5, 0], "pixelsPerUnit": 64}}
// `rect` is x, y, width, height in texture pixels with the origin at the top left
// of the image (as image editors show it); width or height 0 takes the whole
// texture. `pivot` is the sprite's anchor in 0..1 of its rect from its lower left.
// Sprites of an atlas are made by their SpriteAtlas.

#include "engine/assets/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace fp {

class Texture2D;

class Sprite : public Asset {
  FP_OBJECT(Sprite, Asset)
public:
  // A new in-memory sprite (see Asset::CreateInstance about its lifetime).
  static Sprite* Create(Texture2D* texture, const Rect& rectTopLeft, Vector2 pivot = {0.5f, 0.5f},
                        float pixelsPerUnit = 100);

  Texture2D* texture() const;  // out of line: Texture2D is only declared here
  // The rect in texture pixels, top-left origin, resolved against the texture size.
  Rect rect() const;
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Left, bottom, right, top border in pixels (nine-slicing in the UI).
  Vector4 border() const { return border_; }
  // Size in world units (rect / pixelsPerUnit).
  Vector2 worldSize() const;
  // Local bounds around the pivot, in world units, flat in z.
  Bounds bounds() const;
  // (u0, v0, uSize, vSize) with v from the bottom of the texture, for shaders.
  Vector4 uvRect() const;

  void Set(Texture2D* texture, const Rect& rectTopLeft, Vector2 pivot, float pixelsPerUnit, Vector4 border = {});
  static void Reflect(TypeBuilder<Sprite>& t);

private:
  Ref<Texture2D> texture_;
  Vector4 rect_{0};  // x, y, w, h (authored form)
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  Vector4 border_{0};
};

}  // namespace fp
