/*
 * Holds the animation canvas and publishes it by copying every pixel into a new image that the
 * texture takes over, leaving the canvas itself untouched for later frames.
 */
#include "game/GifDecoder/GifBitmap.h"

#include "engine/render/Texture2D.h"

#include <cstring>

namespace fp::game {

GifBitmap::GifBitmap(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color32{0, 0, 0, 0}) {}

void GifBitmap::ApplyTo(Texture2D* texture) const {
  if (!texture) return;
  Image image(width_, height_);
  if (image.byteSize() == byteSize() && byteSize() > 0) std::memcpy(image.data(), bytes(), byteSize());
  texture->SetImage(std::move(image));
}

}  // namespace fp::game
