#pragma once
// Many sprites cut from one texture, found by name (thumbnails "Thumb_L01", a
// character's frames):
//   {"type": "SpriteAtlas", "fields": {
//      "texture": {"asset": "SpriteAtlases/Heroes.texture.json"}, "pixelsPerUnit": 64,
//      "sprites": [{"name": "Hero_Idle", "rect": [0, 0, 64, 96], "pivot": [0.5, 0]}, ...]}}
// Rects use the same top-left pixel origin as Sprite. The atlas owns its sprites.

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Sprite;
class Texture2D;

class SpriteAtlas : public Asset {
  FP_OBJECT(SpriteAtlas, Asset)
public:
  struct Entry {
    std::string name;
    Vector4 rect{0};
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{0};
    float pixelsPerUnit = 0;  // 0: the atlas's
    static void Reflect(StructBuilder<Entry>& s);
  };

  // Null when the atlas has no sprite of that name.
  Sprite* GetSprite(std::string_view name) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  std::vector<Sprite*> GetSprites() const;
  Texture2D* texture() const { return texture_.get(); }

  // Builds the sprites from `entries` (what a load does; tools and tests call it).
  // Entries with a rect outside the texture or a repeated name are logged and skipped.
  void Build(Texture2D* texture, std::vector<Entry> entries, float pixelsPerUnit = 100);
  static void Reflect(TypeBuilder<SpriteAtlas>& t);

protected:
  void OnLoaded() override;
  void OnDestroy() override;

private:
  void DestroySprites();
  Ref<Texture2D> texture_;
  float pixelsPerUnit_ = 100;
  std::vector<Entry> entries_;
  std::vector<Ref<Sprite>> sprites_;
};

}  // namespace fp
