#pragma once
// The root of a UI: what its rectangles are measured against and where they are
// drawn. Every canvas draws through the renderer's overlay pass (after all
// cameras, without depth), so a world-space canvas shows above the scene's 3D
// objects; its corners are projected through its camera.
//
// - ScreenSpaceOverlay: canvas units are screen pixels divided by the scale factor
//   (CanvasScaler); world corners are screen pixels.
// - ScreenSpaceCamera: the canvas fills the camera's view at `planeDistance` in front
//   of it, facing it; without a camera it acts as an overlay.
// - WorldSpace: the canvas's own transform and size; projected through its camera,
//   else the main camera.
//
// Draw order: world and camera canvases first, then overlays; inside each group by
// sorting order, ties in hierarchy order. A nested canvas with `overrideSorting`
// draws as a unit of its own at its sorting order; otherwise it is part of its parent.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp {

class Camera;
class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
  FP_OBJECT(Canvas, Behaviour)
public:
  RenderMode renderMode() const { return m_RenderMode; }
  void SetRenderMode(RenderMode m) { m_RenderMode = m; }
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* c);
  float planeDistance() const { return m_PlaneDistance; }
  void SetPlaneDistance(float d) { m_PlaneDistance = d; }
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int o) { m_SortingOrder = o; }
  bool overrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool o) { m_OverrideSorting = o; }
  // Screen pixels per canvas unit (set by a CanvasScaler; 1 without one).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }

  // A canvas with no canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera its corners are projected with: null for an overlay (and a camera
  // canvas without a camera); the main camera for a world canvas without one.
  Camera* eventCamera() const;
  // The sorting order that decides the canvas's draw unit (its own when it is a root
  // or overrides sorting, else its parent's).
  int renderOrder() const;
  RectTransform* rectTransform() const;

  // Lays out every canvas of the loaded scenes for a screen of w x h pixels, now.
  static void ForceUpdateCanvases();
  // The canvases on active objects of the loaded scenes, in hierarchy order (as a
  // walk of every scene's roots would find them), from the list every canvas joins
  // when made and leaves when destroyed: the frame's UI pass finds them without
  // visiting every object.
  static std::vector<Canvas*> InLoadedScenes();

  Canvas();
  ~Canvas() override;

  static void Reflect(TypeBuilder<Canvas>& t);

private:
  RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_Camera;
  float m_PlaneDistance = 100;
  int m_SortingOrder = 0;
  bool m_OverrideSorting = false;
  float scaleFactor_ = 1;
};

}  // namespace fp
