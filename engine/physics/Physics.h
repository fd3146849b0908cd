#pragma once
// The physics queries and settings of the current context: rays, sphere casts and
// overlaps against the enabled colliders, filtered by a layer mask (bit n = layer n)
// and a trigger mode.
//
// Rules every query follows:
// - transforms are synced first (unless autoSyncTransforms is off), so a collider
//   moved a moment ago is found where it is now;
// - a ray that starts inside a collider does not hit that collider, and a sphere
//   cast ignores the colliders its sphere overlaps where it starts;
// - a mesh is hit on the fronts of its triangles only;
// - an infinite maxDistance is allowed; a zero or non-finite direction, a negative
//   or NaN distance, or a sphere radius that is not above 0 hits nothing.
// Queries run on the main thread, never from inside a physics step.

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

#include <limits>
#include <vector>

namespace fp {

class Collider;

class Physics {
public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  using QTI = QueryTriggerInteraction;

  // Nearest hit along the ray within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QTI triggers = QTI::UseGlobal);
  // Whether anything is hit.
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Every collider the ray hits (one hit each, its nearest), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // The same into `results` without growing it: at most results.size() hits, the
  // nearest ones, nearest first. Returns how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                             int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Sweeps a sphere of `radius` from `origin` straight along `direction`. On a hit,
  // hit.point is where the sphere touches the surface (not its centre) and
  // hit.distance how far the centre travelled.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Colliders that touch or lie inside the sphere, in the world's order. The
  // pointers are valid for the current call chain; keep Ref<Collider> beyond it.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                              QTI triggers = QTI::UseGlobal);

  // Settings of the current context (reset with it).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Whether queries with QTI::UseGlobal report triggers. Default true.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  // Whether each query first brings the world up to date with moved transforms.
  // Default true; with false, queries see the world as of the last step or the
  // last SyncTransforms().
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  static void SyncTransforms();

  // Layer collision matrix: whether bodies and triggers of these two layers
  // interact. Queries are not affected (they have their mask).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace fp
