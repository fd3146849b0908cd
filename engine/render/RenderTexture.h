#pragma once
// A texture that cameras draw into (colour RGBA8, plus depth and stencil when
// `depth` is 24). Made at run time or from an asset file:
//   {"type": "RenderTexture", "fields": {"width": 512, "height": 512, "depth": 24}}
// Read its pixels back with RenderService::ReadPixels.

#include "engine/render/Texture.h"

namespace fp {

class RenderTexture : public Texture {
  FP_OBJECT(RenderTexture, Texture)
public:
  // depth: 0 none, 16 depth only, 24 depth with an 8-bit stencil.
  static RenderTexture* Create(int width, int height, int depth = 24);

  int width() const override { return width_; }
  int height() const override { return height_; }
  int depth() const { return depth_; }
  bool hasStencil() const { return depth_ >= 24; }
  void Resize(int width, int height);
  static void Reflect(TypeBuilder<RenderTexture>& t);

protected:
  void OnLoaded() override;

private:
  int width_ = 256;
  int height_ = 256;
  int depth_ = 24;
};

}  // namespace fp
