#pragma once
// A backend without a GPU: counts what a frame would draw and draws nothing.

#include "engine/render/RenderBackend.h"

#include <memory>

namespace fp {

class NullRenderBackend final : public RenderBackend {
public:
  const char* name() const override { return "null"; }
  void Execute(const FramePlan& plan, FrameStats& stats) override;
  bool ReadPixels(const RenderTexture* source, Image& out) override;
};

}  // namespace fp
