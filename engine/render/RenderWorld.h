#pragma once
// What the renderer knows about the current context, whether or not a render
// service runs: the enabled cameras, renderers and lights (each registers itself
// while enabled), the global shader values, the screen size the cameras map to,
// the camera being drawn, and shared assets the renderer makes (primitive meshes,
// default materials). One per context: it is reset when the context ends, and a
// different current context starts from a clean one.

#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace fp {

class Camera;
class Engine;
class Light;
class Material;
class Mesh;
class Renderer;

class RenderWorld {
public:
  static RenderWorld& Current();

  // Registration (called from the components' OnEnable / OnDisable).
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  void AddLight(Light* l);
  void RemoveLight(Light* l);
  void SortingGroupEnabled(bool enabled) { sortingGroups_ += enabled ? 1 : -1; }

  // Enabled cameras in the order they were enabled.
  const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
  const std::vector<Ref<Renderer>>& renderers() const { return renderers_; }
  // The first enabled light (the one directional light the lit shader uses), or null.
  Light* mainLight() const;
  bool anySortingGroup() const { return sortingGroups_ > 0; }

  // Pixel size of the screen (the window's drawable); cameras without a target
  // texture map to it. Set by the render service each frame; 1280 x 720 until then.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h);

  Camera* currentCamera() const;
  void SetCurrentCamera(Camera* c);

  MaterialPropertyBlock& globals() { return globals_; }

  // Shared assets made by the renderer, kept by key ("Cube|1,1,1", "Default-Sprite").
  // They live until the context ends (flagged DontSave) and are destroyed by
  // DestroySharedAssets (the render service's shutdown) or the asset database.
  Object* FindShared(const std::string& key) const;
  void AddShared(const std::string& key, Object* asset);
  void DestroySharedAssets();
  // The default material for a shader ("Lit", "Sprite", "UI"): white, its queue.
  Material* DefaultMaterial(const std::string& shader);

private:
  void Reset();
  bool Holds(const Renderer* r) const;
  Engine* owner_ = nullptr;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Light>> lights_;
  int sortingGroups_ = 0;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  Ref<Camera> current_;
  MaterialPropertyBlock globals_;
  std::unordered_map<std::string, Ref<Object>> shared_;
};

}  // namespace fp
