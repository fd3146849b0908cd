#pragma once
// The --debug-draw overlay: what physics and navigation hold, drawn over the
// rendered frame so a level designer can see why a path fails.
// - Navigation mesh: walkable polygons filled in a translucent colour of their
//   area (AreaColor), with their outlines.
// - Navigation links: a line from start to end, green when open (enabled on an
//   active object), red when closed; a band of the link's width; an arrow head at
//   the end, and one at the start too when the link is bidirectional. A link that
//   no registered mesh holds (nothing built yet, or an end out of reach of the
//   floor) has a dashed line; a thin line joins each end to where it was snapped
//   onto the floor.
// - Colliders in the physics world: wireframes of boxes, spheres, capsules and
//   meshes at their world pose and scale (a sphere also gets its outline as the
//   main camera sees it); solid ones orange, triggers magenta.
// It draws through the renderer's debug batch (RenderService::AddDebugPass):
// depth-tested, so walls hide what is behind them. It only reads physics and
// navigation, and never installs either.
//   fp::DebugDraw::Install(engine);   // after the render service

#include "engine/core/EngineService.h"
#include "engine/render/Image.h"

namespace fp {

class DebugDrawBatch;
class Engine;
class RenderService;

class DebugDraw final : public EngineService {
public:
  static constexpr Color32 kLinkOpen{0, 210, 60, 255};
  static constexpr Color32 kLinkClosed{235, 30, 30, 255};
  static constexpr Color32 kSolidCollider{255, 150, 0, 255};
  static constexpr Color32 kTrigger{255, 0, 255, 255};
  static constexpr uint8_t kNavMeshFillAlpha = 96;
  static constexpr uint8_t kLinkBandAlpha = 80;

  // The context's overlay, added as a service when it has none yet.
  static DebugDraw& Install(Engine& engine);
  // The opaque colour of a navigation area (0..15); fills use it at kNavMeshFillAlpha.
  static Color32 AreaColor(int area);

  const char* serviceName() const override { return "DebugDraw"; }
  // Hooks the renderer once there is one (it may be added after this service).
  void OnPlatformEvents() override;
  void OnShutdown() override;

  // What the overlay draws now, added to `batch` (the debug pass calls it).
  void Fill(DebugDrawBatch& batch) const;

private:
  void HookRenderer(Engine& engine);
  RenderService* render_ = nullptr;
  int pass_ = 0;
};

}  // namespace fp
