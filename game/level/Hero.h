#pragma once
// The character the player guides. It walks on its navigation agent with the
// agent's velocity reshaped to the speed rectangle of the camera's frame (fast
// into the screen, slower across it), drives its sprite animator (speed,
// walking away, left/right facing), shows a marker where it is going and
// question marks where it cannot go, and plays footsteps.
//
// On contact it picks up a key, plants its flag in an empty flag place, or
// unlocks a matching locked door, walking there first. Planting hands the flag
// over: the hero steps to stand just in front of the place's pole, beside it on
// the side of its flag hand, and keeps its flag until the planting clip's
// PlantEvent; then the place shows its flag and the hero no longer has one. It crosses navigation
// links itself (the agent never does): plain links by walking, door links by
// walking into one door and out of the other. Other parts can lock it in place
// (Lock/Unlock); so do its own animations. A hero that "stays put" refuses move
// requests unless they are forced.
//
// Angles are degrees in the camera's heading frame: 0 across the screen to the
// right, 90 into the screen, 180 left, 270 towards the camera. Speeds are world
// units per second. The sprite art faces left when its x scale is positive.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/SimpleBehaviour.h"

#include <mutex>
#include <string>
#include <vector>

namespace fp {
class Animator;
class GameObject;
class NavMeshAgent;
class NavMeshPath;
class ParticleEmitter;
class Transform;
template <class T>
class TypeBuilder;
template <class S>
class StructBuilder;
}  // namespace fp
namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class Door;
class DoorLink;
class FlagPlace;
class Grounded;
class HeroAnimationsEvents;
class Key;

class Hero : public SimpleBehaviour {
  FP_OBJECT(Hero, SimpleBehaviour)
public:
  // A closed range of angles, degrees.
  struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    bool InRange(float value) const { return min <= value && value <= max; }
    static void Reflect(fp::StructBuilder<MinMax>& s);
  };

  static void Reflect(fp::TypeBuilder<Hero>& t);

  // ---- Moving
  // Walks to `point` along a complete path. Refused (false) while inactive or
  // disabled, and while the hero stays put unless `force`. An unreachable point
  // shows the question marks (and, for a partial path with `displayTarget`,
  // flashes the marker there); a refusal never stops a walk under way.
  bool Move(const fp::Vector3& point, bool displayTarget, bool force);
  // Starts walking along an already computed complete path (same refusals).
  void Move(const fp::NavMeshPath& path, bool displayTarget, bool force);
  // Stops, forgets the path and disables the agent, if it is walking on the mesh.
  void Stop();
  // Refusal: faces the camera, emits one question mark and plays a refusal sound.
  void QuestionMarks();
  void FaceForward();
  void FaceBackwards();

  // The agent's desired velocity pushed out to the speed rectangle (m_Speed).
  fp::Vector3 GetAgentDesiredVelocityScaled() const;
  // The reshaping itself: `desired` expressed in the heading frame by `rotate`,
  // x and z scaled together until one of them reaches its limit in `speed`
  // (x across, y into the screen), turned back by `inverse`. Zero for a
  // velocity shorter than 0.1 or with no horizontal part.
  static fp::Vector3 ScaleToSpeedRectangle(const fp::Vector3& desired, const fp::Quaternion& rotate,
                                           const fp::Quaternion& inverse, const fp::Vector2& speed);
  // The angle wrapped into [0, 360).
  static float WarpAngle360(float angle);

  // ---- State
  bool haveFlag() const { return _haveFlag; }
  void SetHaveFlag(bool value) { _haveFlag = value; }
  Key* holdingKey() const;
  void SetHoldingKey(Key* key);
  bool isLockedInAnimation() const { return _isLockedInAnimation; }
  // From the start of the planting animation until the flag is handed over.
  bool isPlanting() const { return _planting; }
  // No flag any more, locked in an animation, or held by at least one holder.
  bool stayPut() const { return !_haveFlag || _isLockedInAnimation || keepLockedCount() > 0; }

  // Holders are compared by identity and listed at most once; safe from any thread.
  void Lock(const void* thing);
  void Unlock(const void* thing);
  int keepLockedCount() const;

  // Read-outs of the motion the animation follows (for tools and tests).
  fp::Vector3 moveDirection() const { return direction; }  // unit length or zero
  float moveSpeed() const { return velocity; }
  bool isBackwards() const { return _isBackwards; }
  bool isMoving() const { return _isMoving; }
  float angle() const { return _angle; }
  int navMeshDoorwayArea() const { return NavMeshDoorwayArea; }

  // ---- Authored
  fp::Ref<fp::NavMeshAgent> m_Agent;
  fp::Vector2 m_Speed{1.5f, 3.0f};
  float m_IsMovingThreshold = 0.2f;
  float m_LerpFactor = 0.85f;  // per second
  bool _haveFlag = true;
  fp::Ref<Key> _holdingKey;
  fp::Ref<fp::ParticleEmitter> m_QuestionMarks;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_RefusedSounds;  // with the question marks
  float m_RefusedSoundsVolume = 1.0f;
  fp::Ref<fp::GameObject> m_TargetPath;  // marker template; its root animator has a "Close" trigger
  float m_TargetOffset = 0.1f;
  fp::Ref<fp::Animator> m_Animator;  // on the sprite object
  fp::Ref<HeroAnimationsEvents> m_Events;
  std::string m_Velocity = "Velocity";
  int m_VelocityId = 0;
  std::string m_Backwards = "Backwards";
  int m_BackwardsId = 0;
  std::string m_Pick = "Pick";
  int m_PickId = 0;
  std::string m_PlaceFlag = "PlaceFlag";
  int m_PlaceFlagId = 0;
  std::string m_UnlockDoor = "UnlockDoor";
  int m_UnlockDoorId = 0;
  std::vector<MinMax> m_Right{{0.0f, 90.0f}, {270.0f, 360.0f}};
  std::vector<MinMax> m_Letf{{90.0f, 270.0f}};
  std::string m_Fade = "Fade";
  int m_FadeId = 0;
  float m_FadeDelay = 0.5f;  // seconds from the flag's hand-over to the fade-out
  // Where the hero stands to plant, from the pole's foot: x across the screen
  // (towards the side away from its flag hand), y towards the camera. The art's
  // flag hand is x units from the sprite's centre; standing nearer the camera
  // than the pole keeps the hero sorted in front of it.
  fp::Vector2 m_PlantOffset{0.19f, 0.12f};
  float m_PlantStepTime = 0.24f;  // seconds of the step to that spot
  bool m_DontFadeIn = false;
  std::string m_FadeLayer = "Effects";
  std::string m_FadeInState = "Fadein";
  float m_DoorForwardTime = 0.5f;    // seconds per walk through a door
  float m_DoorTeleportDelay = 0.2f;  // seconds between the two doors
  fp::Ref<fp::GameObject> m_KeyProp;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_FootstepsSounds;
  float m_FootstepsSoundsVolume = 1.0f;
  float m_FootStepsTime = 0.5f;  // seconds between footsteps
  std::vector<fp::Ref<fp::audio::AudioClip>> m_PickingKeySounds;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_EnteringDoorSounds;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_ExitingDoorSounds;
  bool _enableGizmos = false;  // authoring tools only

  static constexpr int NavMeshWalkableArea = 0;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(fp::Collider* other) override;

private:
  void UpdateMoviment();
  void UpdateAnimations();
  void HashParameters();
  void CloseTarget();
  fp::Animator& spriteAnimator() const;

  fp::Routine DisplayTargetPosition(fp::Vector3 position);
  fp::Routine HideTargetPosition(float delay);
  fp::Routine UpdateFootstepsSound();
  fp::Routine UpdateRoutine();
  fp::Routine Animation_Pick(fp::Ref<Key> key);
  fp::Routine Animation_PlaceFlag(fp::Ref<FlagPlace> flag);
  fp::Routine StepTo(fp::Vector3 target, float time);
  fp::Vector3 PlantingSpot(const FlagPlace& place);
  fp::Routine Animation_UnlockDoor(fp::Ref<Door> door);
  void NavMeshLink_Teleport();
  fp::Routine NavMeshLink_EnterDoor(fp::Ref<DoorLink> doorLink);
  fp::Routine SimpleWalk(fp::Vector3 position, fp::Vector3 dir, float time);
  fp::Routine NavMeshLink_SimpleWalk();
  fp::Routine WaitAgent();

  bool _isLockedInAnimation = false;
  bool _planting = false;
  fp::Ref<fp::Animator> lastTargetPath;
  std::vector<const void*> _keepLocked;
  mutable std::mutex _keepLockedMut;
  fp::Ref<fp::Transform> spriteTransform;
  fp::Ref<Grounded> grounded;
  fp::Vector3 direction{0.0f};
  float velocity = 0.0f;
  fp::Quaternion rotate{1, 0, 0, 0};
  fp::Quaternion inverse{1, 0, 0, 0};
  int NavMeshDoorwayArea = -1;
  fp::Vector3 directionCurrent{0.0f};
  float velocityCurrent = 0.0f;
  bool _isBackwards = false;
  bool _isMoving = false;
  float _angle = 0.0f;
};

}  // namespace fp::game
