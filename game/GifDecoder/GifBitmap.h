#pragma once
// The canvas an animation is drawn on: width x height RGBA pixels, row after row,
// the picture's top row first. One bitmap lives for the whole animation; each frame
// is drawn over what the previous frames left.

#include "engine/render/Image.h"

#include <vector>

namespace fp {
class Texture2D;
}

namespace fp::game {

class GifBitmap {
public:
  GifBitmap() = default;
  // All pixels start as transparent black (all bytes zero).
  GifBitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Color32 GetPixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Color32 c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  Color32* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  size_t byteSize() const { return pixels_.size() * sizeof(Color32); }

  // Copies the pixels into the texture as they are and publishes them. Texture
  // images are top row first as well, so the picture lands upright.
  void ApplyTo(Texture2D* texture) const;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

static_assert(sizeof(Color32) == 4, "the canvas is copied as RGBA bytes");

}  // namespace fp::game
