/*
 * Runs one frame from scene to backend: the planner fills plan_ from the RenderWorld, overlay and
 * debug passes add their triangles and lines to that same plan, and the backend then executes it
 * and fills stats_. Shutdown sets released_, after which drawing and pixel reads do nothing.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>

namespace fp {

RenderService::RenderService(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  RegisterRenderTypes();
}

RenderService::~RenderService() = default;

RenderService* RenderService::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetService<RenderService>() : nullptr;
}

void RenderService::OnRender() {
  if (!drawsAtRenderStep_) return;
  RenderWorld& w = RenderWorld::Current();
  RenderFrame(w.screenWidth(), w.screenHeight());
}

void RenderService::RenderFrame(int width, int height) {
  if (released_) return;
  // A minimised window can report zero size; at least one pixel keeps later divisions by width or
  // height valid.
  width = std::max(width, 1);
  height = std::max(height, 1);
  planner_.Build(RenderWorld::Current(), width, height, plan_);
  for (auto& [handle, pass] : overlays_) {
    // Each pass has its own try block, so one that throws is logged and the rest still run. What
    // it added before throwing stays in the batch. A pass must not add or remove overlay passes
    // while it runs, as this loop is walking the list.
    try {
      pass(plan_.overlay, width, height);
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [RENDER] Exception in overlay pass {}: {}", handle, e.what());
    }
  }
  plan_.debug.Clear();
  for (auto& [handle, pass] : debugPasses_) {
    try {
      pass(plan_.debug);
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [RENDER] Exception in debug pass {}: {}", handle, e.what());
    }
  }
  backend_->Execute(plan_, stats_);
}

int RenderService::AddOverlayPass(OverlayPass pass) {
  // Debug passes draw from the same counter, so a handle names one pass across both lists, and
  // giving it to the wrong Remove function removes nothing.
  int h = nextOverlay_++;
  overlays_.emplace_back(h, std::move(pass));
  return h;
}

void RenderService::RemoveOverlayPass(int handle) {
  std::erase_if(overlays_, [handle](const auto& p) { return p.first == handle; });
}

int RenderService::AddDebugPass(DebugPass pass) {
  int h = nextOverlay_++;
  debugPasses_.emplace_back(h, std::move(pass));
  return h;
}

void RenderService::RemoveDebugPass(int handle) {
  std::erase_if(debugPasses_, [handle](const auto& p) { return p.first == handle; });
}

bool RenderService::ReadPixels(Image& out, const RenderTexture* source) {
  return !released_ && backend_->ReadPixels(source, out);
}

void RenderService::OnShutdown() {
  if (released_) return;
  released_ = true;
  // The plan points into objects that are about to go.
  plan_ = FramePlan();
  backend_->Release();
  RenderWorld::Current().DestroySharedAssets();
}

}  // namespace fp
