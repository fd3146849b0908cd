#pragma once
// Hands the window's render step to the renderer. The renderer knows nothing of
// the window and the window nothing of the renderer; the executable joins them.

#include "engine/platform/IFrameRenderer.h"
#include "engine/render/RenderService.h"

namespace fp {

class RenderBridge final : public IFrameRenderer {
public:
  RenderService* render = nullptr;
  void RenderFrame(int widthPx, int heightPx) override {
    if (render) render->RenderFrame(widthPx, heightPx);
  }
  // Called while the context still exists (renderer replaced, shutdown).
  void OnContextLost() override {
    if (render) render->ReleaseGpuObjects();
  }
};

}  // namespace fp
