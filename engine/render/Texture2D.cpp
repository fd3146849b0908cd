/*
 * Creates and fills textures whose pixels stay in CPU memory. Pixels come from a fill colour, from
 * encoded bytes or, when the asset loads, from a file in the content folder. Replacing the image
 * of an existing texture ends in Touch, which raises the version, while a failed decode or load
 * returns before that.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"

#include <filesystem>

namespace fp {

Texture2D* Texture2D::Create(int width, int height, Color32 fill) {
  auto* t = Asset::CreateInstance<Texture2D>();
  t->SetName("Texture2D");
  t->image_ = Image(width, height, fill);
  return t;
}

void Texture2D::Resize(int width, int height) {
  image_ = Image(width, height, {0, 0, 0, 0});
  Touch();
}

void Texture2D::SetImage(Image image) {
  image_ = std::move(image);
  Touch();
}

bool Texture2D::LoadImage(const uint8_t* bytes, size_t size) {
  // Decoding into a separate image leaves the present pixels untouched when the data is bad.
  Image img;
  std::string error;
  if (!img.LoadMemory(bytes, size, &error)) {
    Log::Error("[ERROR] [RENDER] Texture \"{}\": {}", name(), error);
    return false;
  }
  SetImage(std::move(img));
  return true;
}

void Texture2D::Reflect(TypeBuilder<Texture2D>& t) {
  t.Field("file", &Texture2D::file_).Field("mipmaps", &Texture2D::mipmaps_);
}

void Texture2D::OnLoaded() {
  namespace fs = std::filesystem;
  std::string where = Engine::Current().config().contentDir + "/" + assetPath();
  fs::path rel(file_);
  bool safe = !file_.empty() && !rel.is_absolute();
  // Only a part that is exactly ".." is refused: "a/../b.png" fails, "a..b.png" passes.
  for (const fs::path& part : rel)
    if (part == "..") safe = false;
  if (!safe) {
    Log::Error("[ERROR] [ASSETS] {}: /fields/file: expected an image path inside the content folder, got \"{}\"",
               where, file_);
    return;
  }
  std::string error;
  if (!image_.LoadFile((fs::path(Engine::Current().config().contentDir) / rel).string(), &error)) {
    Log::Error("[ERROR] [ASSETS] {}: /fields/file: {}", where, error);
    return;
  }
  Touch();
}

}  // namespace fp
