#pragma once
// The renderer as a service of the context. Each frame it walks the scene
// (FramePlanner) and hands the plan to its backend. Who triggers the frame:
// - with a window, the window's render step calls RenderFrame(width, height)
//   between its event handling and its buffer swap (set drawsAtRenderStep false);
// - otherwise (headless, tests) the service draws at the render step itself, at
//   the RenderWorld's screen size.
// Register it before the window service, so that at shutdown it frees its GPU
// objects while the window's GL context still exists.

#include "engine/core/EngineService.h"
#include "engine/render/FramePlan.h"
#include "engine/render/FramePlanner.h"
#include "engine/render/RenderBackend.h"

#include <functional>
#include <memory>
#include <vector>

namespace fp {

class Image;
class RenderTexture;

class RenderService final : public EngineService {
public:
  // Registers the renderer's types with the loaders.
  explicit RenderService(std::unique_ptr<RenderBackend> backend);
  ~RenderService() override;
  // The current context's render service, or null.
  static RenderService* Current();

  const char* serviceName() const override { return "RenderService"; }
  void OnRender() override;
  void OnShutdown() override;

  // Draws one frame into the current framebuffer of `width` x `height` pixels.
  void RenderFrame(int width, int height);
  void SetDrawsAtRenderStep(bool on) { drawsAtRenderStep_ = on; }
  bool drawsAtRenderStep() const { return drawsAtRenderStep_; }

  // Overlay passes run after every camera, in the order added, filling the batch.
  using OverlayPass = std::function<void(OverlayBatch& batch, int widthPx, int heightPx)>;
  int AddOverlayPass(OverlayPass pass);
  void RemoveOverlayPass(int handle);

  // Debug passes run once per frame, in the order added, before anything draws;
  // the batch is drawn in world space by each camera into the framebuffer
  // (DebugDrawBatch.h). The null backend draws nothing.
  using DebugPass = std::function<void(DebugDrawBatch& batch)>;
  int AddDebugPass(DebugPass pass);
  void RemoveDebugPass(int handle);

  // Pixels of the last frame (source null) or of a render texture, top row first.
  bool ReadPixels(Image& out, const RenderTexture* source = nullptr);

  // The GL context is going away (the window's OnContextLost): frees GPU objects
  // now; a later frame in a new context makes them again.
  void ReleaseGpuObjects() { backend_->Release(); }

  RenderBackend& backend() { return *backend_; }
  const FramePlan& lastPlan() const { return plan_; }
  const FrameStats& lastStats() const { return stats_; }

private:
  std::unique_ptr<RenderBackend> backend_;
  FramePlanner planner_;
  FramePlan plan_;
  FrameStats stats_;
  std::vector<std::pair<int, OverlayPass>> overlays_;
  std::vector<std::pair<int, DebugPass>> debugPasses_;
  int nextOverlay_ = 1;  // handles of overlay and debug passes
  bool drawsAtRenderStep_ = true;
  bool released_ = false;
};

}  // namespace fp
