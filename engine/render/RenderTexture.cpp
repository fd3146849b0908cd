/*
 * Keeps a render texture's size and depth within supported values, whether they come from code
 * through Create or from an asset file through OnLoaded; both end in Resize, which clamps each
 * side and calls Touch.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"

#include <algorithm>

namespace fp {

namespace {
constexpr int kMaxSide = 8192;
// Rounds down to a supported depth: 32 gives 24, 20 gives 16 and 8 gives 0.
int ValidDepth(int d) { return d >= 24 ? 24 : d >= 16 ? 16 : 0; }
}  // namespace

RenderTexture* RenderTexture::Create(int width, int height, int depth) {
  auto* t = Asset::CreateInstance<RenderTexture>();
  t->SetName("RenderTexture");
  t->depth_ = ValidDepth(depth);
  t->Resize(width, height);
  return t;
}

void RenderTexture::Resize(int width, int height) {
  width_ = std::clamp(width, 1, kMaxSide);
  height_ = std::clamp(height, 1, kMaxSide);
  Touch();
}

void RenderTexture::Reflect(TypeBuilder<RenderTexture>& t) {
  t.Field("width", &RenderTexture::width_).Field("height", &RenderTexture::height_).Field("depth", &RenderTexture::depth_);
}

void RenderTexture::OnLoaded() {
  // Checked before Resize so that the message shows the sizes the file asked for.
  if (width_ < 1 || height_ < 1 || width_ > kMaxSide || height_ > kMaxSide)
    Log::Error("[ERROR] [ASSETS] {}/{}: /fields: a render texture is 1..{} pixels on each side ({} x {} was clamped)",
               Engine::Current().config().contentDir, assetPath(), kMaxSide, width_, height_);
  depth_ = ValidDepth(depth_);
  Resize(width_, height_);
}

}  // namespace fp
