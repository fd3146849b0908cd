/*
 * Walks a frame plan and adds up its passes, batches, instances and triangles without drawing.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"

namespace fp {

void NullRenderBackend::Execute(const FramePlan& plan, FrameStats& stats) {
  stats = {};
  stats.passes = static_cast<int>(plan.passCount);
  // Only the first passCount entries belong to the frame.
  for (size_t i = 0; i < plan.passCount; ++i) {
    const CameraPass& pass = plan.passes[i];
    stats.batches += static_cast<int>(pass.batches.size());
    stats.drawCalls += static_cast<int>(pass.batches.size());
    for (const DrawItem& item : pass.items) {
      ++stats.instances;
      // Each item needs a mesh; 36 indices count as 12 triangles.
      stats.triangles += static_cast<int64_t>(item.mesh->triangles().size() / 3);
    }
  }
  // Overlay draws count as draw calls only, not as batches or triangles.
  stats.drawCalls += static_cast<int>(plan.overlay.draws().size());
}

bool NullRenderBackend::ReadPixels(const RenderTexture*, Image&) { return false; }

}  // namespace fp
