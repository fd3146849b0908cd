#pragma once
// A block the player carries with a finger. The level controller picks it up
// (isHolding), and each pointer move gives it a new target; while held the box
// is kinematic and glides towards the target a fixed share of the way each
// frame. Let go, it is a dynamic body again and keeps the speed of its last
// carry step. It casts a blob shadow onto the floor below it, plays a drop sound
// and raises dust when it lands after falling at least m_DropHeight, and returns
// to where it started once it has been lost (outside the level bounds, or at or
// below GameConstants.BoxFloorPlaneHeight) for a second without a break.
//
// Every position here is a world position, whatever the box's parent.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/SimpleBehaviour.h"

#include <vector>

namespace fp {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace fp
namespace fp::audio {
class AudioClip;
}

namespace fp::game {

class GameConstants;

class Box : public SimpleBehaviour {
  FP_OBJECT(Box, SimpleBehaviour)
public:
  static void Reflect(fp::TypeBuilder<Box>& t);

  bool isHolding() const { return _isHolding; }
  // A change switches the body (kinematic while held; released, it takes the
  // last carry step's speed) and plays a holding or releasing sound. Writing
  // the current value does nothing.
  void SetIsHolding(bool value);

  // Where the box glides while held (world).
  fp::Vector3 targetPosition() const { return _targetPosition; }
  void SetTargetPosition(const fp::Vector3& target) { _targetPosition = target; }

  // One carry step: each axis moves towards the target by its factor (x and z by
  // movingRate.x, y by movingRate.y, each clamped to [0, 1]); the step's speed is
  // kept for the release. A frame of no time (a paused game) leaves it at zero.
  void UpdatePosition(fp::Vector2 movingRate);
  // The lost-box check of one frame: a box lost for resetTime seconds without a
  // break returns to its start pose with no speed.
  void ResetLocation();

  // Run-time state, read by the controller and by tests.
  bool isGrounded() const { return _isGounded; }
  fp::Vector3 carryVelocity() const { return velocity; }
  float fallStartHeight() const { return fallHeight; }
  float lostSeconds() const { return timer; }
  fp::GameObject* shadow() const { return shadown.get(); }

  fp::Ref<fp::GameObject> m_DropParticles;  // dust template, spawned on a hard landing
  float m_DropHeight = 0.5f;                // world units of fall that make a landing hard
  float m_DropDestroy = 1.0f;               // seconds a spawned dust lives
  std::vector<fp::Ref<fp::audio::AudioClip>> m_HoldingSounds;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_ReleasingSounds;
  std::vector<fp::Ref<fp::audio::AudioClip>> m_DropSounds;
  fp::Ref<fp::GameObject> m_ShadowTemplate;  // blob shadow, one instance per box
  int m_ShadowLayer = 1;                     // layer mask the shadow ray hits (layer 0)
  float m_ShadowOffset = 0.01f;              // shadow's lift off the surface, along its normal

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

private:
  // Places the shadow under the box; the floor's distance below it, or the
  // largest float when the ray finds none.
  float UpdateShadow();
  void Land(float y);
  bool IsLost(const fp::Vector3& position) const;
  void ShowShadow(bool shown);

  fp::Vector3 _targetPosition{0};
  bool _isGounded = false;
  bool _isHolding = false;
  fp::Bounds allowedBounds;
  fp::Ref<GameConstants> settings;
  fp::Vector3 startPosition{0};
  fp::Quaternion startRotation{1, 0, 0, 0};
  fp::Vector3 velocity{0};
  float timer = 0.0f;      // seconds lost without a break
  float resetTime = 1.0f;  // seconds lost before the box returns
  float fallHeight = 0.0f;
  fp::Ref<fp::GameObject> shadown;
  fp::Ref<fp::Transform> shadownTransform;
};

}  // namespace fp::game

// Content: a box object on physics layer 8 (so taps never walk onto it and the
// carry's ground probe, layer 0 only, never meets it) with a Rigidbody, a
// BoxCollider and:
//   {"type": "Box", "fields": {"m_DropParticles": {"ref": 20}, "m_DropHeight": 0.5,
//     "m_DropDestroy": 1, "m_HoldingSounds": [{"asset": "..."}], "m_ReleasingSounds": [],
//     "m_DropSounds": [], "m_ShadowTemplate": {"ref": 30}, "m_ShadowLayer": 1,
//     "m_ShadowOffset": 0.01}}
// The shadow and dust templates are required. The box counts as grounded while
// the floor is at most GameConstants.BoxRadius below its pivot, so a resting box's
// pivot must sit less than that above its bottom face.
