/*
 * Cuts one texture into named sprites and owns them. Loading and direct calls both go through
 * Build, which destroys the sprites of the previous build, then checks each entry and creates a
 * sprite for those that pass. Lookups walk the built sprites in order and pass over refs that no
 * longer resolve. Sprite pointers handed out earlier must not be used after a rebuild or after the
 * atlas is destroyed.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <unordered_set>

namespace fp {

void SpriteAtlas::Entry::Reflect(StructBuilder<Entry>& s) {
  s.Field("name", &Entry::name)
      .Field("rect", &Entry::rect)
      .Field("pivot", &Entry::pivot)
      .Field("border", &Entry::border)
      .Field("pixelsPerUnit", &Entry::pixelsPerUnit);
}

void SpriteAtlas::Reflect(TypeBuilder<SpriteAtlas>& t) {
  t.Field("texture", &SpriteAtlas::texture_)
      .Field("pixelsPerUnit", &SpriteAtlas::pixelsPerUnit_)
      .Field("sprites", &SpriteAtlas::entries_);
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  for (const Ref<Sprite>& r : sprites_)
    if (Sprite* s = r.get(); s && s->name() == name) return s;
  return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<Sprite*> out;
  for (const Ref<Sprite>& r : sprites_)
    if (Sprite* s = r.get()) out.push_back(s);
  return out;
}

void SpriteAtlas::DestroySprites() {
  std::vector<Ref<Sprite>> old;
  // Swapping first leaves sprites_ empty before the first sprite is destroyed, so a lookup made
  // meanwhile cannot return one that is going away.
  old.swap(sprites_);
  for (Ref<Sprite>& r : old)
    if (Sprite* s = r.get()) Object::DestroyImmediate(s);
}

void SpriteAtlas::Build(Texture2D* texture, std::vector<Entry> entries, float pixelsPerUnit) {
  DestroySprites();
  texture_ = texture;
  pixelsPerUnit_ = pixelsPerUnit;
  entries_ = std::move(entries);
  std::string where = assetPath().empty() ? "Sprite atlas \"" + name() + "\""
                                          : Engine::Current().config().contentDir + "/" + assetPath();
  if (!texture) {
    Log::Error("[ERROR] [ASSETS] {}: /fields/texture: the atlas has no texture", where);
    return;
  }
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const Vector4& r = e.rect;
    // insert gives false for a name already seen, so the first entry with a name claims it. The
    // name is recorded before the rect is checked, and a later entry of that name is refused even
    // if the first one failed there.
    if (e.name.empty() || !seen.insert(e.name).second) {
      Log::Error("[ERROR] [ASSETS] {}: /fields/sprites/{}/name: {} sprite name \"{}\"", where, i,
                 e.name.empty() ? "empty" : "repeated", e.name);
      continue;
    }
    // Touching the edge is allowed: x = 192 with width 64 fits a texture 256 wide, x = 193 does
    // not.
    if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > texture->width() || r.y + r.w > texture->height()) {
      Log::Error("[ERROR] [ASSETS] {}: /fields/sprites/{}/rect: [{}, {}, {}, {}] is not inside the {} x {} texture",
                 where, i, r.x, r.y, r.z, r.w, texture->width(), texture->height());
      continue;
    }
    Sprite* s = Asset::CreateInstance<Sprite>();
    s->SetName(e.name);
    s->Set(texture, {r.x, r.y, r.z, r.w}, e.pivot, e.pixelsPerUnit > 0 ? e.pixelsPerUnit : pixelsPerUnit_, e.border);
    sprites_.emplace_back(s);
  }
}

void SpriteAtlas::OnLoaded() {
  std::vector<Entry> entries = entries_;
  Build(texture_.get(), std::move(entries), pixelsPerUnit_);
}

void SpriteAtlas::OnDestroy() { DestroySprites(); }

}  // namespace fp
