#pragma once
// The controller of a level scene: one per level, on the object whose direct
// children hold the level's geometry (their bounds, stored in `bounds`, are the
// level bounds). Reached by other components through GameLogic::Instance().
//
// - Enabled: builds the level's navigation mesh over GetLevelBounds() and starts
//   the completion check. Disabled: the check stops, the mesh is unregistered.
// - First run (level start): music, the HUD and its input filter, the level
//   record and checkpoint, the heroes (objects tagged HeroTag), multi-touch off
//   and 30 frames per second, and a MeshCombiner on this object.
// - Pointer input reaches it through the HUD's input filter (an EventTrigger on
//   the HUD root's direct child tagged "Input Filter"): a tap on a component that
//   handles clicks goes to it, any other tap sends the first hero towards the
//   ground (layer 0) under the finger; drags go to the draggable piece under the
//   finger (an elevator), which then receives the rest of the gesture directly.
// - A press on a Box picks it up and that pointer's drags carry it (the box
//   glides BoxHoldingHeight above the ground under the finger); its pointer-up
//   drops it, and the click that follows in the same frame is ignored, so a
//   drop never walks the hero. While a box is carried other presses, begin-drags
//   and end-drags are ignored, and only the carrying pointer moves or drops it.
// - Every 0.1 s of real time it checks whether every hero has planted its flag;
//   then the level is over (Gameover) and the next level loads NextLevelDelay
//   seconds of real time later, also while the game is paused.
//
// Only the first hero follows taps; further heroes count for completion only.
// A level without heroes (a cinematic) never completes by itself, and every
// first-hero operation then does nothing (false, null).
//
// Runs before ordinary components (execution order -150), so the mesh exists
// when agents and puzzle pieces first run.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshDataInstance.h"
#include "engine/render/Ray.h"
#include "engine/ui/EventTriggerType.h"
#include "game/level/LogicBaseBehaviour.h"

#include <climits>
#include <string>
#include <vector>

namespace fp {
class EventTrigger;
class GameObject;
class NavMeshAgent;
class NavMeshData;
class PlayableDirector;
class PointerEventData;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Box;
class Hero;

class GameLogic : public LogicBaseBehaviour<GameLogic> {
  FP_OBJECT(GameLogic, LogicBaseBehaviour<GameLogic>)
public:
  static constexpr int ExecutionOrder = -150;
  static void Reflect(fp::TypeBuilder<GameLogic>& t);

  static constexpr int ignoreRaycastLayer = 2;
  static constexpr int ignoreRaycastMask = -5;  // every layer but 2
  static constexpr const char* kInputFilterTag = "Input Filter";

  // One hero object and the parts of it the controller uses.
  struct HeroDescriptor {
    HeroDescriptor() = default;
    explicit HeroDescriptor(fp::GameObject* hero);
    fp::Ref<fp::GameObject> gameObject;
    fp::Ref<fp::Transform> transform;
    fp::Ref<fp::NavMeshAgent> agent;
    fp::Ref<Hero> heroData;
  };

  // Completes the level: EndedCurrentLevel, UnlockNextLevel, IsGameover true,
  // EventGameover raised (and the completion noted for tools), and the planted
  // flag places celebrate (their bursts, one completion chord).
  void Gameover();

  // Sends the first hero towards the ground (layer 0) under a screen point
  // (pixels, origin bottom left). False when the ray meets no ground, the hero
  // refused, or there is no hero.
  bool MoveHero(fp::Vector2 screenPosition);
  // The first hero towards a world point, without the target marker. False
  // when refused or when there is no hero.
  bool MoveHeroHere(fp::Vector3 position);
  // Stops the first hero; nothing when there is none.
  void StopHero();
  // The first hero's Hero component; null when the level has none.
  Hero* GetHero();
  const std::vector<HeroDescriptor>& heroes() const { return heros; }

  // `bounds` grown by MontainBoundsMargins: x on the four sides, y on top only.
  fp::Bounds GetLevelBounds();
  // Rebuilds the navigation mesh over the level bounds now.
  void UpdateNavMesh();
  // Rebuilds it in the background; the operation completes once the new mesh is
  // in use. Invalid (reads as done) before the controller was first enabled.
  fp::AsyncOperation UpdateNavMeshAsync();
  fp::AsyncOperation UpdateNavMeshAsync(const fp::Bounds& region);

  // Records that the level was entered: played and unlocked, the checkpoint
  // (unless m_RegisterCheckpointOnDisable), flushed.
  void StartCurrentLevelCustom();

  // The authoring tools' refresh of `bounds` from the direct children (each
  // child's renderer bounds, else its collider's; children with neither are
  // skipped). The running game never calls it: bounds are stored with the scene.
  void UpdateBounds();

  // The ray through a pointer's screen point moved by `offset` pixels, kept 10 %
  // inside each screen edge when `useScreenLimits`.
  fp::Ray GetWorldRayOfPointerEventData(const fp::PointerEventData& eventData, fp::Vector2 offset,
                                        bool useScreenLimits);

  static constexpr int kNoPointer = INT_MIN;  // holdingBoxPointer when nothing is carried
  // The box being carried (null when none) and the pointer that carries it.
  Box* carriedBox() const;
  int carryingPointer() const { return holdingBoxPointer; }
  bool clicksIgnored() const { return ignoreClick; }

  // The navigation mesh and its build state.
  fp::NavMeshData* navMesh() const;
  const fp::NavMeshDataInstance& navMeshInstance() const { return navMeshDataInstance; }
  const fp::NavMeshBuildSettings& buildSettings() const { return navMeshDefaultBuildSettings; }

  std::string HeroTag = "Player";
  fp::Bounds bounds;
  fp::Ref<fp::PlayableDirector> m_IntroDirector;
  float m_IntroTimeLeftToOpenHUD = 2.0f;  // seconds of intro left when the HUD shows
  bool m_RegisterCheckpointOnDisable = false;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

private:
  using Handler = void (GameLogic::*)(fp::PointerEventData&);

  void StartHUD();
  void SetEventEntry(fp::EventTrigger* eventTrigger, fp::EventTriggerType type, Handler func);
  fp::Routine DelayedOpenHud(fp::Ref<fp::GameObject> hud);
  fp::Routine UpdateGameoverCondition();
  void CelebrateCompletion();
  void FindHeroes();

  void OnPointerDown(fp::PointerEventData& eventData);
  void OnPointerUp(fp::PointerEventData& eventData);
  void OnPointerClick(fp::PointerEventData& eventData);
  void OnBeginDrag(fp::PointerEventData& eventData);
  void OnDrag(fp::PointerEventData& eventData);
  void OnEndDrag(fp::PointerEventData& eventData);

  // Physics ray through the event's screen point (every layer but 2, triggers
  // ignored). On a hit the event's current raycast takes the hit's point, normal
  // and object; the result is the hit object's first T, or null.
  template <class T>
  T* PhysicsRaycast(fp::PointerEventData& eventData);

  // The carried box's new target: the ground under the finger (the screen point
  // raised by the finger offset and kept 10 % inside the edges), met by the
  // floor plane at BoxFloorPlaneHeight or a nearer layer-0 surface, then probed
  // straight down with a sphere of BoxRadius; the target is BoxHoldingHeight
  // above the ground found. When neither the plane nor a surface is met the
  // target stays as it was (with a warning).
  void UpdateHoldingBoxPosition(fp::PointerEventData& eventData, Box* box);
  // Clicks are ignored from now until `framesCount` frames have passed.
  fp::Routine IgnoreClickForFrames(int framesCount);

  fp::Ref<fp::NavMeshData> navMeshData;
  fp::NavMeshDataInstance navMeshDataInstance;
  std::vector<fp::NavMeshBuildSource> navMeshBuildSources;
  fp::NavMeshBuildSettings navMeshDefaultBuildSettings;
  std::vector<HeroDescriptor> heros;
  HeroDescriptor hero;  // heros[0], or empty
  fp::Ref<Box> holdingBox;
  int holdingBoxPointer = kNoPointer;
  bool ignoreClick = false;  // set by a box drop for one frame
};

}  // namespace fp::game

// Content. A level scene has one root object with the controller; its direct
// children are the level's pieces and their bounds are stored in `bounds`:
//   {"type": "GameLogic", "fields": {"HeroTag": "Player",
//     "bounds": {"center": [0, -0.1, 5], "size": [10, 0.2, 20]},
//     "m_IntroDirector": {"ref": 30}, "m_IntroTimeLeftToOpenHUD": 2,
//     "m_RegisterCheckpointOnDisable": false}}
// - `bounds` must be authored: the navigation mesh is built over it (grown by
//   GameConstants.MontainBoundsMargins), and nothing recomputes it at run time.
// - Heroes: objects tagged HeroTag, with a NavMeshAgent and a Hero.
// - The HUD template (GameConstants.HUD) needs a Canvas on its root (its camera
//   and plane distance are set here) and a direct child tagged "Input Filter"
//   with a full-screen raycast target and an EventTrigger; the trigger's
//   authored entries are replaced.
// - `m_IntroDirector`: a PlayableDirector (engine/timeline); the HUD stays
//   hidden until m_IntroTimeLeftToOpenHUD seconds of it are left, then fades in
//   over 0.5 s.
