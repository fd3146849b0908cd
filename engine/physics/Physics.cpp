/*
 * Forwards the static physics calls to the PhysicsWorld of the current context and keeps no state
 * of its own. Queries and getters use World(), and without a world they return an empty result or
 * a default. Setters use PhysicsWorld::Current(), which installs a world if there is none, so that
 * the setting has somewhere to be stored.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace fp {

namespace {
// Queries of a context that has no world yet find nothing: there is nothing in it.
// They never install one, so a query from inside another service's step cannot add
// a service while the context walks its list.
PhysicsWorld* World() { return PhysicsWorld::CurrentOrNull(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QTI triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  // `hit` is written only when the result is true; after a miss it still holds what the caller had
  // in it.
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QTI triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QTI triggers) {
  PhysicsWorld* w = World();
  // The null pointer only skips filling in a RaycastHit; the world runs the same nearest-hit
  // search.
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QTI triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* w = World()) w->RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers, hits);
  return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                             QTI triggers) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, triggers);
  // The list is already sorted, so cutting it keeps the nearest hits. With 5 hits and 3 elements
  // in `results`, 3 are copied and 3 is returned. Size counts here, not capacity: an empty vector
  // with reserved space receives nothing. Elements past the returned count keep their old values.
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  return w && w->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QTI triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, QTI triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld* w = World()) w->OverlapSphere(position, radius, layerMask, triggers, out);
  return out;
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = World();
  // The fallback equals the gravity a new world starts with, so installing one does not change the
  // answer.
  return w ? w->gravity() : Vector3(0, -9.81f, 0);
}
// Can add the world as a service, so the first setter call must not come from inside another
// service's step.
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Current().SetGravity(g); }

bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = World();
  return w ? w->queriesHitTriggers() : true;
}
void Physics::SetQueriesHitTriggers(bool on) { PhysicsWorld::Current().SetQueriesHitTriggers(on); }

bool Physics::autoSyncTransforms() {
  PhysicsWorld* w = World();
  return w ? w->autoSyncTransforms() : true;
}
void Physics::SetAutoSyncTransforms(bool on) { PhysicsWorld::Current().SetAutoSyncTransforms(on); }

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = World()) w->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The world updates both rows of its matrix: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of
  // row 5. Existing pairs are filtered again at the next sync.
  PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = World();
  // False without a world matches a new world's matrix, where every pair of layers interacts.
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace fp
