#pragma once
// Draws a sprite as a flat quad in the object's XY plane, facing -Z, around the
// sprite's pivot, tinted by `m_Color`. Flipping mirrors the quad through the pivot
// (a negative scale), so a character turns round without a second picture.
// Sprites draw in the transparent pass, ordered by sorting layer, sorting order,
// then distance (far first). The sprite is a Sprite asset, or one of an atlas by name:
//   {"type": "SpriteRenderer", "fields": {"m_Atlas": {"asset": "SpriteAtlases/Heroes.json"},
//     "m_SpriteName": "Hero_Idle", "m_SortingOrder": 2, "m_FlipX": true}}

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <string>

namespace fp {

class Sprite;
class SpriteAtlas;

class SpriteRenderer : public Renderer {
  FP_OBJECT(SpriteRenderer, Renderer)
public:
  Sprite* sprite() const;
  void SetSprite(Sprite* s);
  // The atlas that `m_SpriteName` (and frame tracks' names) are looked up in, or null.
  SpriteAtlas* atlas() const;
  // Shows the sprite of `atlas` named `spriteName`, as m_Atlas and m_SpriteName do in content.
  void SetAtlasSprite(SpriteAtlas* atlas, std::string spriteName);
  Color color() const { return m_Color; }
  void SetColor(const Color& c) { m_Color = c; }
  bool flipX() const { return m_FlipX; }
  bool flipY() const { return m_FlipY; }
  void SetFlipX(bool f) { m_FlipX = f; }
  void SetFlipY(bool f) { m_FlipY = f; }

  bool GetDraw(RendererDraw& out) const override;
  const char* defaultShader() const override { return "Sprite"; }
  static void Reflect(TypeBuilder<SpriteRenderer>& t);

protected:
  void Awake() override;

private:
  mutable Ref<Sprite> m_Sprite;
  Ref<SpriteAtlas> m_Atlas;
  std::string m_SpriteName;
  Color m_Color = Color::White();
  bool m_FlipX = false;
  bool m_FlipY = false;
  mutable bool atlasResolved_ = false;
};

}  // namespace fp
