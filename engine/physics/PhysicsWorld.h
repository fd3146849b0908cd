#pragma once
// The physics world of one context, over Bullet (which only PhysicsWorld.cpp sees).
// It is a service of the context: at each fixed step (EngineService::OnFixedStep,
// after the behaviours' FixedUpdate) it
//   1. syncs the colliders and bodies with their transforms (moves, scale, layers,
//      colliders and bodies enabled or disabled since the last step),
//   2. advances Bullet by the step (0.02 s of game time by default),
//   3. writes the poses of dynamic bodies (and of kinematic ones given a
//      MovePosition) back to their transforms,
//   4. works out which trigger pairs touch (real contact from Bullet's contact
//      manifolds, not bounding boxes) and sends OnTriggerEnter / Stay / Exit
//      through the lifecycle to the behaviours of both objects, and of the bodies
//      they belong to. Game code never runs inside Bullet.
// A collider or body that leaves the world (disabled, deactivated, destroyed)
// ends its trigger contacts at once: both sides get OnTriggerExit then.
//
// Installed on first use by a collider, a body or a settings change; queries of a
// context without a world find nothing. The Physics facade is the game's way in.

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace fp {

class Collider;
class Engine;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineService {
public:
  // The context's world, added as a service when it has none yet.
  static PhysicsWorld& Install(Engine& engine);
  static PhysicsWorld& Current();
  // The current context's world, or null (never installs).
  static PhysicsWorld* CurrentOrNull();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  const char* serviceName() const override { return "PhysicsWorld"; }
  void OnFixedStep(float dt) override;
  void OnShutdown() override;

  // Steps 1 to 4 above for `dt` seconds (what OnFixedStep runs).
  void Simulate(float dt);
  // Step 1 alone.
  void SyncTransforms();

  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  bool autoSyncTransforms() const { return autoSync_; }
  void SetAutoSyncTransforms(bool on) { autoSync_ = on; }
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  // Queries (see Physics.h for their rules). `direction` need not be unit length.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* nearest);
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers, RaycastHit* nearest);
  void OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                     std::vector<Collider*>& out);

  // What the world holds now (tests, benchmarks, debug views).
  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t triggerContactCount() const;
  // Calls `fn` for each collider in the world (enabled, on an active object), in no
  // particular order. `fn` must not add or remove colliders.
  void ForEachCollider(const std::function<void(const Collider&)>& fn) const;
  // True while `a` and `b` (either order) are a touching trigger pair.
  bool AreTouching(const Collider* a, const Collider* b) const;

  struct Impl;  // the Bullet side, defined in PhysicsWorld.cpp

private:
  friend class Collider;
  friend class Rigidbody;

  // Called by the components (see Collider.cpp, Rigidbody.cpp).
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c, bool structural);
  Rigidbody* AttachedBody(const Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb, bool structural);
  Vector3 BodyVelocity(const Rigidbody* rb, bool angular);
  void SetBodyVelocity(Rigidbody* rb, const Vector3& v, bool angular);
  void AddBodyForce(Rigidbody* rb, const Vector3& f, int mode, bool torque);
  bool BodyPose(const Rigidbody* rb, Vector3& position, Quaternion& rotation);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = true;
  bool autoSync_ = true;
  bool shuttingDown_ = false;
};

}  // namespace fp
