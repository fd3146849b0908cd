#pragma once
// Base of everything a material can sample: 2D textures and render textures.
// GPU copies are the backend's business; `version` changes whenever the pixels or
// the sampling settings change, so a backend knows to upload again.

#include "engine/assets/Asset.h"

#include <cstdint>

namespace fp {

enum class FilterMode : uint8_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : uint8_t { Repeat = 0, Clamp = 1 };

class Texture : public Asset {
  FP_OBJECT(Texture, Asset)
public:
  virtual int width() const = 0;
  virtual int height() const = 0;
  FilterMode filterMode() const { return filterMode_; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetFilterMode(FilterMode m) { filterMode_ = m; ++version_; }
  void SetWrapMode(TextureWrapMode m) { wrapMode_ = m; ++version_; }
  uint32_t version() const { return version_; }
  static void Reflect(TypeBuilder<Texture>& t);

protected:
  void Touch() { ++version_; }
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;

private:
  uint32_t version_ = 1;
};

}  // namespace fp
