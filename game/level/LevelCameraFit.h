#pragma once
// Keeps the whole playfield of a level in view whatever the screen's shape, on
// the level camera's object. The scene's camera pose is the one framed for the
// landscape screen the levels are made on; when the screen is narrower (a phone
// held upright) or the playfield would otherwise reach past an edge, the camera
// moves straight back along its view direction (perspective) or its
// orthographic size grows, until every playfield box lies inside the view with
// `m_Margin` of the half view clear at each edge. It never comes closer, turns
// or slides sideways: where the scene's pose already shows everything, as on
// the screen it was framed for and on anything wider, the pose stays exactly as
// authored (solution replays, recorded there, tap the same world points).
//
// The playfield (Playfield()): every active, enabled renderer under the
// geometry root (`m_Geometry`, else the level controller's object, whose
// children are the level's geometry) and under the level's pieces (objects with
// a Door, Key, FlagPlace, Hero, Box, Toggle or PressurePlate component, and
// elevators with their boxes stretched over their whole travel), each by its
// world bounds, cut at
// the height fog's line: what lies below it sinks into the valley fog (the
// cliffs' feet) and is not part of what the player needs to see. Renderers
// elsewhere, such as the scenery drifting in the fog around the level, do not
// count. The boxes are taken once, when the fit starts (before the level's mesh
// merging replaces its geometry's renderers by larger merged ones), and a later
// fit reuses them, so a resize in mid-level gives the same pose as at the start.
//
// The screen is polled every frame (its size in pixels is two look-ups); a new
// size refits in that frame's Update, ahead of the level's own components
// (execution order -200), so the first frame drawn at the new size is fitted.
//
// With `m_Atmosphere` set, its distance fog ("FakeFogNear", "FakeFogFar") is
// pushed back by as much as the camera moved, so the level keeps the haze it
// was made with instead of greying out on a tall screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <span>
#include <vector>

namespace fp {
class Camera;
class GlobalShaderValues;
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class LevelCameraFit : public fp::Behaviour {
  FP_OBJECT(LevelCameraFit, fp::Behaviour)
public:
  static constexpr int ExecutionOrder = -200;
  static void Reflect(fp::TypeBuilder<LevelCameraFit>& t);

  // What the camera sees with: its projection at the authored pose.
  struct Lens {
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height, world units
    float aspect = 1;            // width / height of the view
    float nearClipPlane = 0.3f;  // world units
    float margin = 0;            // share of the half view kept clear at each edge, 0..0.9
  };
  struct Fit {
    float back = 0;              // world units behind the authored pose, along the view; >= 0
    float orthographicSize = 0;  // orthographic: the size to draw with (never below the authored one)
  };
  // The smallest fit that puts every point inside the lens's view, margin
  // included, and in front of its near plane. Points are in the authored
  // camera's own space: x right, y up, z the distance ahead along the view.
  static Fit Solve(std::span<const fp::Vector3> cameraPoints, const Lens& lens);

  struct PlayfieldBox {
    fp::Ref<fp::Renderer> renderer;
    fp::Bounds bounds;  // world units, cut at the fog line
  };
  // The playfield's boxes as they stand now (see above); `geometry` null: the
  // level controller's object, or the geometry root alone when there is none.
  static std::vector<PlayfieldBox> Playfield(fp::Transform* geometry);
  // The height below which the height fog hides everything, from the renderer's
  // global fog values; minus infinity when the fog is off.
  static float FogLine();

  // Fits to the current screen now (also run by Start and on every resize).
  void Refit();
  // How far the camera stands behind its authored pose now; 0 where the
  // authored pose shows the whole playfield.
  float back() const { return fit_.back; }
  // The boxes the fit keeps in view (taken at the first fit).
  const std::vector<PlayfieldBox>& playfield() const { return boxes_; }

  float m_Margin = 0.06f;
  fp::Ref<fp::Transform> m_Geometry;               // optional: the geometry root
  fp::Ref<fp::GlobalShaderValues> m_Atmosphere;    // optional: its distance fog follows the camera

protected:
  void Start() override;
  void Update() override;

private:
  fp::Camera* Lensed();
  fp::Vector2 ViewSize() const;
  void PushFog() const;

  bool initialised_ = false;
  fp::Ref<fp::Camera> camera_;
  fp::Vector3 authoredPosition_{0};
  float authoredSize_ = 5;
  std::vector<PlayfieldBox> boxes_;
  fp::Vector2 fittedSize_{0};  // view size in pixels of the last fit
  Fit fit_;
};

}  // namespace fp::game

// Content: on the level camera's object, next to its Camera.
//   {"type": "LevelCameraFit", "fields": {"m_Margin": 0.06, "m_Atmosphere": {"ref": 4}}}
// - `m_Geometry` (a transform) replaces the level controller as the geometry
//   root, for a scene without one (the end scene's summit).
// - A camera whose pose shows less than the playfield on the landscape screen
//   it was framed for moves back there too: the level validator reports it,
//   since the solutions recorded on that screen would then tap elsewhere.
