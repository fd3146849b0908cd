#pragma once
// A 2D texture with its pixels kept on the CPU. Loaded from an asset file that
// names a PNG or JPEG inside the content folder:
//   {"type": "Texture2D", "fields": {"file": "Textures/Hero.png", "filterMode": "Point"}}
// or made at run time (gradients, downloaded images, decoded GIF frames):
// Create, SetPixel / LoadImage, then Apply to publish the change to the GPU.

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <string>

namespace fp {

class Texture2D : public Texture {
  FP_OBJECT(Texture2D, Texture)
public:
  // A new in-memory texture (see Asset::CreateInstance about its lifetime).
  static Texture2D* Create(int width, int height, Color32 fill = {255, 255, 255, 255});

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  const Image& image() const { return image_; }
  bool mipmaps() const { return mipmaps_; }

  Color32 GetPixel(int x, int yFromTop) const { return image_.GetPixel(x, yFromTop); }
  void SetPixel(int x, int yFromTop, Color32 c) { image_.SetPixel(x, yFromTop, c); }
  void Resize(int width, int height);
  void SetImage(Image image);
  // Decodes PNG or JPEG bytes into this texture (false and an error log on bad data).
  bool LoadImage(const uint8_t* bytes, size_t size);
  // Publishes pixel changes made with SetPixel.
  void Apply() { Touch(); }

  const std::string& file() const { return file_; }
  static void Reflect(TypeBuilder<Texture2D>& t);

protected:
  void OnLoaded() override;

private:
  std::string file_;
  bool mipmaps_ = false;
  Image image_;
};

}  // namespace fp
