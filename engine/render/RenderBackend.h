#pragma once
// What executes a frame plan. The GL backend draws into the GL context and
// framebuffer current at the call; the null backend draws nothing (headless runs
// and tests that only need the scene walk).

#include "engine/render/FramePlan.h"

namespace fp {

class Image;
class RenderTexture;

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual void Execute(const FramePlan& plan, FrameStats& stats) = 0;
  // Pixels of `source`, or of the last frame's framebuffer when null, top row first.
  // False when the backend has no pixels (the null backend) or the read failed.
  virtual bool ReadPixels(const RenderTexture* source, Image& out) = 0;
  // Frees GPU objects; called while the GL context is still current.
  virtual void Release() {}
};

}  // namespace fp
