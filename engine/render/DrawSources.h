#pragma once
// Draws that come from something other than a Renderer component: another
// module's billboards (particles), handed to the frame as ready-made quads. Each
// joins a camera's pass as a renderer's draw would: culled by the camera's mask
// (the owner's layer) and frustum, sorted with the sprites by queue, sorting
// layer and order (inside the owner's sorting group, if any) and distance, and
// batched with its neighbours when their state matches.
//
//   DrawSources::Register("Particles", [](const Camera& camera, std::vector<SourceDraw>& out) { ... });
//
// Sources are process-wide, like the type registry (registering a name again
// replaces it); each is called once per camera per frame and reads the current
// context. The null backend plans them like everything else and draws nothing.

#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace fp {

class Camera;
class GameObject;
class Material;

struct SourceDraw {
  RendererDraw draw;
  const Material* material = nullptr;  // null: the default "Sprite" material (alpha blended)
  const GameObject* owner = nullptr;   // its layer meets the culling mask; its sorting group sorts it
  int sortingLayer = 0;
  int sortingOrder = 0;
  uint32_t id = 0;  // instance id of the component it comes from (ties, tests)
};

class DrawSources {
public:
  using Source = std::function<void(const Camera& camera, std::vector<SourceDraw>& out)>;
  static void Register(std::string_view name, Source source);
  static void Unregister(std::string_view name);
  // Appends every source's draws for `camera`, sources in name order.
  static void Collect(const Camera& camera, std::vector<SourceDraw>& out);
};

}  // namespace fp
