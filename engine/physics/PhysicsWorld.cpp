// The Bullet side of the physics module: the only file that includes Bullet.
//
// Sections:
//   1. Conversions and small maths
//   2. Records kept per collider and per body
//   3. Impl: the Bullet world and the pair filter
//   4. Context look-up and settings
//   5. Components entering and leaving
//   6. Structure: owners, shapes, standalone objects, bodies
//   7. Sync with transforms
//   8. Step: write-back and trigger contacts
//   9. Queries
//  10. Body state
//
// How colliders map onto Bullet: a static collider, a trigger and a mesh are each
// their own btCollisionObject (flagged static; triggers also "no contact
// response"). The solid convex colliders of a Rigidbody are one btRigidBody whose
// shape is the single collider's shape, or a compound of them. That body's frame is
// the "principal" frame (the single collider's pose, or the colliders' centre), so
// the Rigidbody transform's pose is body * principal^-1.
//
// Which pairs Bullet considers is decided by PairFilter, not by Bullet's groups: at
// least one side must belong to a body, at least one side must be dynamic or a
// trigger, parts of one body never pair, and the layer matrix must allow it.

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace fp {

// ---- 1. Conversions and small maths ----------------------------------------------

namespace {

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 Fp(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion Fp(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }
btTransform PoseOf(const Transform* t) { return Pose(t->position(), t->rotation()); }
btTransform PoseOf(const ColliderGeometry& g) { return Pose(g.position, g.rotation); }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }
bool Finite(const ColliderGeometry& g) {
  return Finite(g.position) && Finite(g.rotation) && Finite(g.halfExtents) && Finite(g.radius) &&
         Finite(g.halfHeight) && Finite(g.scale);
}

bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)}); }
bool Near(const Vector3& a, const Vector3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Whether two geometries need different Bullet shapes (the pose does not count).
bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
  if (a.shape != b.shape) return false;
  switch (a.shape) {
    case ColliderShape::Box: return Near(a.halfExtents, b.halfExtents);
    case ColliderShape::Sphere: return Near(a.radius, b.radius);
    case ColliderShape::Capsule:
      return a.axis == b.axis && Near(a.radius, b.radius) && Near(a.halfHeight, b.halfHeight);
    case ColliderShape::Mesh: return Near(a.scale, b.scale);
  }
  return false;
}

// Relative poses compare with a tolerance: they are recomputed from world poses
// that carry float noise after every write-back.
bool NearPose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-6f;
}

float Volume(const ColliderGeometry& g) {
  constexpr float kPi = 3.14159265f;
  switch (g.shape) {
    case ColliderShape::Box: return 8 * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
    case ColliderShape::Sphere: return 4.0f / 3.0f * kPi * g.radius * g.radius * g.radius;
    case ColliderShape::Capsule:
      return kPi * g.radius * g.radius * (2 * g.halfHeight + 4.0f / 3.0f * g.radius);
    case ColliderShape::Mesh: return 0;
  }
  return 0;
}

// Bullet damps as v *= (1 - d)^dt; the per-step loss we want is max(0, 1 - drag * dt).
float DragToDamping(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  float perStep = std::max(0.0f, 1.0f - drag * dt);
  if (perStep <= 0) return 1;
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  btVector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  btVector3 bp = p - b;
  float d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  btVector3 cp = p - c;
  float d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// The restitution and friction every surface gets. Bullet multiplies the two
// frictions of a contact; sqrt(0.6) on each side makes the usual 0.6.
constexpr float kFriction = 0.7745967f;

enum ObjectKind : int { kNone = 0, kColliderObject = 1, kBodyObject = 2 };

}  // namespace

// ---- 2. Records ------------------------------------------------------------------

namespace {

struct BodyRec;

struct ColliderRec {
  Collider* collider = nullptr;  // valid while recorded: removal runs from its OnDisable
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  uint64_t serial = 0;

  // Sync state.
  Transform* parent = nullptr;
  Matrix4x4 matrix{0.0f};
  bool synced = false;
  int layer = 0;
  bool trigger = false;
  bool mesh = false;
  bool shapeDirty = true;    // fields changed: rebuild the shape at the next sync
  bool resolveOwner = true;  // find the owning body again
  bool place = true;         // decide again where the collider lives in Bullet
  bool usable = false;       // has a shape and a finite pose
  bool invalidLogged = false;
  ColliderGeometry geom;     // world geometry as of the last sync

  // Bullet side.
  std::unique_ptr<btCollisionShape> shape;
  std::vector<btVector3> meshVertices;  // scaled, local to the mesh's pose
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionObject> object;  // when standalone
  bool objectInWorld = false;
  BodyRec* owner = nullptr;  // attached body, null when static
  bool inBody = false;       // one of the owner's solid parts
  int partIndex = -1;

  // Per-query cache of the filter's answer.
  uint32_t queryStamp = 0;
  bool queryAccept = false;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  uint64_t serial = 0;

  Matrix4x4 matrix{0.0f};  // transform's world matrix when last synced or written
  int layer = 0;
  bool kinematic = false;
  bool rebuild = true;
  bool inWorld = false;
  bool moved = false;  // MovePosition/MoveRotation this step: write the pose back

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // a body with no solid collider still falls
  std::vector<ColliderRec*> parts;
  std::vector<btTransform> partLocal;  // each part's pose relative to the transform's pose
  btTransform principal = btTransform::getIdentity();
  btVector3 unitInertia{1, 1, 1};  // inertia for a mass of 1
};

ColliderRec* AsCollider(const btCollisionObject* o) {
  return o && o->getUserIndex() == kColliderObject ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}
BodyRec* AsBody(const btCollisionObject* o) {
  return o && o->getUserIndex() == kBodyObject ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}

// The collider behind a hit or contact on `o`; `index` is the compound child index.
ColliderRec* RecOf(const btCollisionObject* o, int index) {
  if (ColliderRec* r = AsCollider(o)) return r;
  if (BodyRec* b = AsBody(o)) {
    if (b->parts.size() == 1) return b->parts[0];
    if (index >= 0 && index < static_cast<int>(b->parts.size())) return b->parts[static_cast<size_t>(index)];
  }
  return nullptr;
}

struct TriggerPair {
  uint64_t ka = 0, kb = 0;  // serials, ka < kb
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  bool operator<(const TriggerPair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
  bool operator==(const TriggerPair& o) const { return ka == o.ka && kb == o.kb; }
};

TriggerPair MakePair(ColliderRec* x, ColliderRec* y) {
  if (x->serial > y->serial) std::swap(x, y);
  return {x->serial, y->serial, x, y};
}

// A trigger contact to deliver once Bullet is done. Handles, not records: the
// game code it calls may remove colliders.
struct TriggerEvent {
  Lifecycle::Contact contact;
  uint64_t ka, kb;
  Ref<Collider> a, b;
  Ref<GameObject> bodyA, bodyB;  // objects of the bodies they belong to
  bool toB = true;               // false: side b never heard of the contact
};

// The enter being delivered while its first side's handlers run.
struct EnterInFlight {
  uint64_t ka = 0, kb = 0;
  bool active = false;
};

}  // namespace

// ---- 3. Impl ----------------------------------------------------------------------

namespace {

struct Side {
  BodyRec* owner = nullptr;
  bool dynamic = false;
  bool trigger = false;
  int layer = 0;
};

bool SideOf(const btCollisionObject* o, Side& out) {
  if (ColliderRec* r = AsCollider(o)) {
    out = {r->owner, false, r->trigger, r->layer};
    return true;
  }
  if (BodyRec* b = AsBody(o)) {
    if (b->parts.empty()) return false;  // a body without solid colliders touches nothing
    out = {b, !b->kinematic, false, b->layer};
    return true;
  }
  return false;
}

struct PairFilter final : btOverlapFilterCallback {
  const uint32_t* layerMatrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Side a, b;
    if (!SideOf(static_cast<btCollisionObject*>(p0->m_clientObject), a) ||
        !SideOf(static_cast<btCollisionObject*>(p1->m_clientObject), b))
      return false;
    if (a.owner && a.owner == b.owner) return false;  // one body's own colliders
    if (!a.owner && !b.owner) return false;           // two static colliders
    if (!(a.dynamic || b.dynamic || a.trigger || b.trigger)) return false;  // nothing would happen
    return (layerMatrix[a.layer] >> b.layer) & 1u;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& owner, Engine& engine);
  ~Impl();

  // 5.
  void TakePairsOf(ColliderRec* rec, std::vector<TriggerEvent>& exits);
  // 6.
  BodyRec* FindOwner(const ColliderRec& rec) const;
  void ResolveOwners();
  void MarkPlace(ColliderRec& rec) {
    rec.place = true;
    anyPlace = true;
  }
  void Place(ColliderRec& rec);
  void AddObject(ColliderRec& rec);
  void RemoveObject(ColliderRec& rec);
  void ReleaseShape(ColliderRec& rec);
  void BuildShape(ColliderRec& rec);
  void DetachBody(BodyRec& b);
  void AttachBody(BodyRec& b);
  void RebuildBody(BodyRec& b);
  void ApplySettings(BodyRec& b);
  void RefilterAll();
  // 7.
  void Sync(bool forStep);
  void SyncCollider(ColliderRec& rec, bool forStep);
  void UpdateGeometry(ColliderRec& rec);
  void SyncBody(BodyRec& b, bool forStep);
  void Teleport(BodyRec& b, const btTransform& rbPose);
  // 8.
  void WriteBack();
  void FindTriggerPairs(std::vector<TriggerPair>& out);
  void Deliver(const std::vector<TriggerEvent>& events);
  bool HasPair(uint64_t ka, uint64_t kb) const;
  TriggerEvent EventOf(Lifecycle::Contact c, const TriggerPair& p) const;
  // 9.
  bool ClampToWorld(const Vector3& origin, const Vector3& dir, float maxDistance, float inflate, float& length);
  bool SphereTouches(const ColliderRec& rec, const Vector3& c, float r) const;
  Vector3 FrontNormal(const ColliderRec& rec, int triangle) const;
  // 10.
  BodyRec* Find(const Rigidbody* rb) const {
    int s = rb->worldSlot_;
    return s >= 0 && s < static_cast<int>(bodies.size()) && bodies[static_cast<size_t>(s)]->rb == rb
               ? bodies[static_cast<size_t>(s)].get()
               : nullptr;
  }
  ColliderRec* Find(const Collider* c) const {
    int s = c->worldSlot_;
    return s >= 0 && s < static_cast<int>(colliders.size()) && colliders[static_cast<size_t>(s)]->collider == c
               ? colliders[static_cast<size_t>(s)].get()
               : nullptr;
  }
  BodyRec* Ready(Rigidbody* rb);

  PhysicsWorld& owner;
  Engine& engine;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world;

  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<TriggerPair> pairs;  // touching trigger pairs, sorted
  uint32_t layerMatrix[32];        // bit j of row i: layers i and j interact
  uint64_t nextSerial = 1;
  uint32_t queryStamp = 0;
  bool ownersDirty = false;
  bool anyPlace = false;
  bool anyRebuild = false;
  bool refilterAll = false;
  // What lets a query-time sync skip its walk: Transform::worldChangeCount() when
  // the last sync began, and whether a collider or body has entered, left or
  // changed (fields, trigger flag, kind, layer matrix) since.
  uint64_t syncedTransformChanges = 0;
  bool worldChanged = true;
  EnterInFlight inFlight;
};

PhysicsWorld::Impl::Impl(PhysicsWorld& o, Engine& e)
    : owner(o), engine(e), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
  filter.layerMatrix = layerMatrix;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static colliders are sleeping objects whose boxes we update when they move.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& r : colliders) {
    RemoveObject(*r);
    r->collider->worldSlot_ = -1;
  }
  for (auto& b : bodies) {
    DetachBody(*b);
    b->rb->worldSlot_ = -1;
  }
  bodies.clear();
  colliders.clear();
}

// ---- 4. Context look-up and settings ------------------------------------------------

namespace {
// The world of the context that last asked, so look-ups skip the service search.
struct WorldCache {
  Engine* engine = nullptr;
  PhysicsWorld* world = nullptr;
};
WorldCache g_cache;
}  // namespace

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
  if (PhysicsWorld* existing = engine.GetService<PhysicsWorld>()) return *existing;
  PhysicsWorld* w = engine.AddService(std::make_unique<PhysicsWorld>(engine));
  g_cache = {&engine, w};
  return *w;
}

PhysicsWorld& PhysicsWorld::Current() { return Install(Engine::Current()); }

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  if (g_cache.engine == e) return g_cache.world;
  PhysicsWorld* w = e->GetService<PhysicsWorld>();
  if (w) g_cache = {e, w};
  return w;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  RegisterPhysicsTypes();
  impl_ = std::make_unique<Impl>(*this, engine);
}

PhysicsWorld::~PhysicsWorld() {
  impl_.reset();
  if (g_cache.world == this) g_cache = {};
}

void PhysicsWorld::OnFixedStep(float dt) { Simulate(dt); }

// Scenes unload after this: contacts that end then are not reported.
void PhysicsWorld::OnShutdown() { shuttingDown_ = true; }

Vector3 PhysicsWorld::gravity() const { return Fp(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (!Finite(g)) {
    Log::Error("[ERROR] [PHYSICS] Gravity ({}, {}, {}) is not a number; ignored", g.x, g.y, g.z);
    return;
  }
  impl_->world.setGravity(Bt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("[ERROR] [PHYSICS] IgnoreLayerCollision: layers {} and {} must be 0 to 31", layer1, layer2);
    return;
  }
  uint32_t* m = impl_->layerMatrix;
  if (ignore) {
    m[layer1] &= ~(1u << layer2);
    m[layer2] &= ~(1u << layer1);
  } else {
    m[layer1] |= 1u << layer2;
    m[layer2] |= 1u << layer1;
  }
  impl_->refilterAll = true;
  impl_->worldChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return ((impl_->layerMatrix[layer1] >> layer2) & 1u) == 0;
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::triggerContactCount() const { return impl_->pairs.size(); }

void PhysicsWorld::ForEachCollider(const std::function<void(const Collider&)>& fn) const {
  for (const auto& rec : impl_->colliders) fn(*rec->collider);
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
  ColliderRec* ra = a ? impl_->Find(a) : nullptr;
  ColliderRec* rb = b ? impl_->Find(b) : nullptr;
  if (!ra || !rb) return false;
  TriggerPair p = MakePair(ra, rb);
  return impl_->HasPair(p.ka, p.kb);
}

// ---- 5. Components entering and leaving -----------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (impl_->Find(c)) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = c;
  rec->transform = c->transform();
  rec->gameObject = c->gameObject();
  rec->serial = impl_->nextSerial++;
  rec->parent = rec->transform->parent();
  rec->layer = rec->gameObject->layer();
  rec->trigger = c->isTrigger();
  c->worldSlot_ = static_cast<int>(impl_->colliders.size());
  impl_->colliders.push_back(std::move(rec));
  impl_->ownersDirty = true;
  impl_->anyPlace = true;
  impl_->worldChanged = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderRec* rec = impl_->Find(c);
  if (!rec) return;
  impl_->worldChanged = true;
  std::vector<TriggerEvent> exits;
  impl_->TakePairsOf(rec, exits);
  impl_->RemoveObject(*rec);
  if (rec->owner) {
    // The body's shape refers to this collider's: take the body out until rebuilt.
    if (rec->inBody) impl_->DetachBody(*rec->owner);
    rec->owner->rebuild = true;
    impl_->anyRebuild = true;
  }
  size_t slot = static_cast<size_t>(c->worldSlot_);
  if (slot + 1 != impl_->colliders.size()) {
    impl_->colliders[slot] = std::move(impl_->colliders.back());
    impl_->colliders[slot]->collider->worldSlot_ = static_cast<int>(slot);
  }
  impl_->colliders.pop_back();
  c->worldSlot_ = -1;
  // Removed while side a of this pair's enter is being told: side b is never told
  // of the enter, so it gets no exit either.
  const EnterInFlight& f = impl_->inFlight;
  for (TriggerEvent& e : exits)
    if (f.active && e.ka == f.ka && e.kb == f.kb) e.toB = false;
  if (!shuttingDown_) impl_->Deliver(exits);
}

void PhysicsWorld::ColliderChanged(Collider* c, bool structural) {
  ColliderRec* rec = impl_->Find(c);
  if (!rec) return;
  rec->shapeDirty = true;
  impl_->worldChanged = true;
  if (structural) {
    rec->trigger = c->isTrigger();
    // The pair filter reads these flags when a pair is made: re-enter Bullet.
    impl_->RemoveObject(*rec);
    if (rec->owner) {
      rec->owner->rebuild = true;
      impl_->anyRebuild = true;
    }
  }
  impl_->MarkPlace(*rec);
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) {
  ColliderRec* rec = impl_->Find(c);
  if (!rec) return c->GetComponentInParent<Rigidbody>();
  impl_->ResolveOwners();
  return rec->owner ? rec->owner->rb : nullptr;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (impl_->Find(rb)) return;
  if (!(rb->m_Mass > 0) || !Finite(rb->m_Mass)) {
    Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": mass {} is not above 0; using 1", rb->gameObject()->name(),
               rb->m_Mass);
    rb->m_Mass = 1;
  }
  auto b = std::make_unique<BodyRec>();
  b->rb = rb;
  b->transform = rb->transform();
  b->gameObject = rb->gameObject();
  b->serial = impl_->nextSerial++;
  b->layer = b->gameObject->layer();
  b->kinematic = rb->isKinematic();
  rb->worldSlot_ = static_cast<int>(impl_->bodies.size());
  impl_->bodies.push_back(std::move(b));
  impl_->worldChanged = true;
  // Colliders on this object or below may belong to it now.
  for (auto& r : impl_->colliders) r->resolveOwner = true;
  impl_->ownersDirty = true;
  impl_->anyRebuild = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyRec* b = impl_->Find(rb);
  if (!b) return;
  impl_->worldChanged = true;
  if (b->body) {
    rb->velocity_ = Fp(b->body->getLinearVelocity());
    rb->angularVelocity_ = Fp(b->body->getAngularVelocity());
  }
  impl_->DetachBody(*b);
  for (auto& r : impl_->colliders)
    if (r->owner == b) {
      r->owner = nullptr;
      r->inBody = false;
      r->resolveOwner = true;
      impl_->RemoveObject(*r);
      impl_->MarkPlace(*r);
    }
  impl_->ownersDirty = true;
  size_t slot = static_cast<size_t>(rb->worldSlot_);
  if (slot + 1 != impl_->bodies.size()) {
    impl_->bodies[slot] = std::move(impl_->bodies.back());
    impl_->bodies[slot]->rb->worldSlot_ = static_cast<int>(slot);
  }
  impl_->bodies.pop_back();
  rb->worldSlot_ = -1;
}

void PhysicsWorld::BodyChanged(Rigidbody* rb, bool structural) {
  BodyRec* b = impl_->Find(rb);
  if (!b) return;
  if (structural) {
    b->kinematic = rb->isKinematic();
    b->rebuild = true;
    impl_->anyRebuild = true;
    impl_->worldChanged = true;
  } else if (b->body) {
    impl_->ApplySettings(*b);
  }
}

void PhysicsWorld::Impl::TakePairsOf(ColliderRec* rec, std::vector<TriggerEvent>& exits) {
  for (const TriggerPair& p : pairs)
    if (p.a == rec || p.b == rec) exits.push_back(EventOf(Lifecycle::Contact::Exit, p));
  std::erase_if(pairs, [rec](const TriggerPair& p) { return p.a == rec || p.b == rec; });
}

// ---- 6. Structure ----------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::FindOwner(const ColliderRec& rec) const {
  for (const Transform* t = rec.transform; t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (BodyRec* b = Find(rb)) return b;
  return nullptr;
}

void PhysicsWorld::Impl::ResolveOwners() {
  if (!ownersDirty) return;
  ownersDirty = false;
  for (auto& rp : colliders) {
    ColliderRec& rec = *rp;
    if (!rec.resolveOwner) continue;
    rec.resolveOwner = false;
    BodyRec* o = FindOwner(rec);
    if (o == rec.owner) continue;
    if (rec.owner) rec.owner->rebuild = true;
    rec.inBody = false;
    rec.owner = o;
    if (o) o->rebuild = true;
    anyRebuild = true;
    RemoveObject(rec);  // its pair rules changed
    MarkPlace(rec);
  }
}

void PhysicsWorld::Impl::Place(ColliderRec& rec) {
  rec.place = false;
  bool part = rec.usable && rec.owner && !rec.trigger && !rec.mesh;
  if (part != rec.inBody && rec.owner) {
    rec.owner->rebuild = true;
    anyRebuild = true;
  }
  if (rec.usable && !part)
    AddObject(rec);
  else
    RemoveObject(rec);
}

void PhysicsWorld::Impl::AddObject(ColliderRec& rec) {
  if (rec.objectInWorld || !rec.shape) return;
  if (!rec.object) {
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setUserPointer(&rec);
    rec.object->setUserIndex(kColliderObject);
    rec.object->setFriction(kFriction);
    rec.object->setRestitution(0);
  }
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Triggers stay awake so Bullet looks for their contacts with kinematic bodies.
  o.forceActivationState(rec.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o.setWorldTransform(PoseOf(rec.geom));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  rec.objectInWorld = true;
}

void PhysicsWorld::Impl::RemoveObject(ColliderRec& rec) {
  if (!rec.objectInWorld) return;
  world.removeCollisionObject(rec.object.get());
  rec.objectInWorld = false;
}

// Takes every Bullet user of the shape out of the world before the shape goes.
void PhysicsWorld::Impl::ReleaseShape(ColliderRec& rec) {
  if (rec.objectInWorld) {
    RemoveObject(rec);
    MarkPlace(rec);
  }
  if (rec.inBody && rec.owner) {
    DetachBody(*rec.owner);
    rec.owner->rebuild = true;
    anyRebuild = true;
  }
  rec.shape.reset();
  rec.meshArray.reset();
}

void PhysicsWorld::Impl::BuildShape(ColliderRec& rec) {
  ReleaseShape(rec);
  const ColliderGeometry& g = rec.geom;
  switch (g.shape) {
    case ColliderShape::Box:
      rec.shape = std::make_unique<btBoxShape>(Bt(g.halfExtents));
      break;
    case ColliderShape::Sphere:
      rec.shape = std::make_unique<btSphereShape>(g.radius);
      break;
    case ColliderShape::Capsule:
      if (g.axis == 0)
        rec.shape = std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfHeight);
      else if (g.axis == 2)
        rec.shape = std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfHeight);
      else
        rec.shape = std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfHeight);
      break;
    case ColliderShape::Mesh: {
      // The scale is baked into a copy of the vertices: Bullet's ray fast path is
      // for unscaled meshes, and a mesh's scale rarely changes.
      rec.meshVertices.clear();
      rec.meshVertices.reserve(g.vertices->size());
      for (const Vector3& v : *g.vertices) rec.meshVertices.push_back(Bt(v * g.scale));
      rec.meshIndices.assign(g.indices->begin(), g.indices->end());
      rec.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(rec.meshVertices.size()), rec.meshVertices[0].m_floats,
          static_cast<int>(sizeof(btVector3)));
      rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true, true);
      break;
    }
  }
  MarkPlace(rec);
}

void PhysicsWorld::Impl::DetachBody(BodyRec& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::AttachBody(BodyRec& b) {
  if (b.inWorld || !b.body) return;
  world.addRigidBody(b.body.get());
  b.inWorld = true;
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
  b.rebuild = false;
  Rigidbody* rb = b.rb;
  btVector3 linear = b.body ? b.body->getLinearVelocity() : Bt(rb->velocity_);
  btVector3 angular = b.body ? b.body->getAngularVelocity() : Bt(rb->angularVelocity_);
  DetachBody(b);

  b.parts.clear();
  b.partLocal.clear();
  btTransform rbPose = PoseOf(b.transform);
  for (auto& rp : colliders) {
    ColliderRec& rec = *rp;
    if (rec.owner != &b) continue;
    rec.inBody = rec.usable && !rec.trigger && !rec.mesh;
    rec.partIndex = -1;
    if (!rec.inBody) continue;
    rec.partIndex = static_cast<int>(b.parts.size());
    b.parts.push_back(&rec);
    b.partLocal.push_back(rbPose.inverseTimes(PoseOf(rec.geom)));
  }

  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  btCollisionShape* shape = nullptr;
  if (b.parts.empty()) {
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.5f);
    shape = b.placeholder.get();
    b.principal.setIdentity();
  } else if (b.parts.size() == 1) {
    shape = b.parts[0]->shape.get();
    b.principal = b.partLocal[0];
  } else {
    // The body's frame sits at the colliders' centre, weighted by volume.
    btVector3 centre(0, 0, 0);
    float total = 0;
    for (size_t i = 0; i < b.parts.size(); ++i) {
      float v = std::max(Volume(b.parts[i]->geom), 1e-9f);
      centre += b.partLocal[i].getOrigin() * v;
      total += v;
    }
    b.principal = btTransform(btQuaternion::getIdentity(), centre / total);
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i)
      b.compound->addChildShape(b.principal.inverseTimes(b.partLocal[i]), b.parts[i]->shape.get());
    shape = b.compound.get();
  }
  shape->calculateLocalInertia(1.0f, b.unitInertia);

  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, b.unitInertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
  } else {
    b.body->setCollisionShape(shape);
  }
  oldCompound.reset();
  ApplySettings(b);
  btTransform bodyPose = rbPose * b.principal;
  b.body->setWorldTransform(bodyPose);
  b.body->setInterpolationWorldTransform(bodyPose);
  if (!b.kinematic) {
    b.body->setLinearVelocity(linear * b.body->getLinearFactor());
    b.body->setAngularVelocity(angular * b.body->getAngularFactor());
  } else {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  b.body->setInterpolationLinearVelocity(b.body->getLinearVelocity());
  b.body->setInterpolationAngularVelocity(b.body->getAngularVelocity());
  AttachBody(b);
  b.matrix = b.transform->localToWorldMatrix();
}

void PhysicsWorld::Impl::ApplySettings(BodyRec& b) {
  const Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags);
    body.setMassProps(rb.m_Mass, b.unitInertia * rb.m_Mass);
  }
  body.updateInertiaTensor();
  float dt = static_cast<float>(engine.time().fixedDeltaTime);
  body.setDamping(DragToDamping(rb.m_Drag, dt), DragToDamping(rb.m_AngularDrag, dt));
  btVector3 linear(1, 1, 1), angular(1, 1, 1);
  for (int i = 0; i < 3; ++i) {
    if (rb.m_Constraints & (int(RigidbodyConstraints::FreezePositionX) << i)) linear[i] = 0;
    if (rb.m_Constraints & (int(RigidbodyConstraints::FreezeRotationX) << i)) angular[i] = 0;
  }
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  if (rb.m_UseGravity && !b.kinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setFriction(kFriction);
  body.setRestitution(0);
  // Bodies never sleep: a box resting on a pressure plate must keep touching it.
  body.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::RefilterAll() {
  refilterAll = false;
  for (auto& r : colliders)
    if (r->objectInWorld) {
      RemoveObject(*r);
      MarkPlace(*r);
    }
  for (auto& b : bodies)
    if (b->inWorld) {
      DetachBody(*b);
      AttachBody(*b);
    }
}

// ---- 7. Sync with transforms -----------------------------------------------------------

void PhysicsWorld::SyncTransforms() { impl_->Sync(false); }

// A query-time sync with nothing moved and nothing entered, left or changed has
// nothing to do: it returns without walking the colliders, so a query costs the
// same with 50 colliders as with 5,000. Layers are not counted: queries read them
// live, and bodies and pairs pick them up at the step, whose sync always walks.
void PhysicsWorld::Impl::Sync(bool forStep) {
  uint64_t changes = Transform::worldChangeCount();
  if (!forStep && !worldChanged && changes == syncedTransformChanges && !refilterAll && !ownersDirty &&
      !anyPlace && !anyRebuild)
    return;
  // Taken before the walk: a change made during it is seen by the next sync.
  syncedTransformChanges = changes;
  worldChanged = false;
  if (refilterAll) RefilterAll();
  ResolveOwners();
  for (auto& r : colliders) SyncCollider(*r, forStep);
  ResolveOwners();  // a collider changed parents during the pass
  if (anyPlace) {
    anyPlace = false;
    for (auto& r : colliders)
      if (r->place) Place(*r);
  }
  bool rebuildAny = anyRebuild;
  anyRebuild = false;
  for (auto& b : bodies) {
    if (rebuildAny && b->rebuild) RebuildBody(*b);
    SyncBody(*b, forStep);
  }
}

// Before a query only the pose matters (queries read layers live); parents and
// layers, which decide bodies and pairs, are looked at before each step.
void PhysicsWorld::Impl::SyncCollider(ColliderRec& rec, bool forStep) {
  const Transform* t = rec.transform;
  if (forStep) {
    if (t->parent() != rec.parent) {
      rec.parent = t->parent();
      rec.resolveOwner = true;
      ownersDirty = true;
    }
    int layer = rec.gameObject->layer();
    if (layer != rec.layer) {
      rec.layer = layer;
      if (rec.objectInWorld) {
        RemoveObject(rec);
        MarkPlace(rec);
      }
    }
  }
  const Matrix4x4& m = t->localToWorldMatrix();
  // Bytewise: cheaper than sixteen float compares, and a NaN pose reads as unchanged.
  if (rec.synced && !rec.shapeDirty && std::memcmp(&m, &rec.matrix, sizeof m) == 0) return;
  rec.matrix = m;
  rec.synced = true;
  UpdateGeometry(rec);
}

void PhysicsWorld::Impl::UpdateGeometry(ColliderRec& rec) {
  ColliderGeometry g;
  bool has = rec.collider->GetGeometry(g);
  bool valid = has && Finite(g);
  if (has && !valid && !rec.invalidLogged) {
    Log::Error("[ERROR] [PHYSICS] {} on \"{}\": its position, rotation or scale is not a number; it is left out "
               "of the physics world until they are valid",
               rec.collider->GetType().name, rec.gameObject->name());
    rec.invalidLogged = true;
  }
  if (!valid) {
    if (rec.usable || rec.shape) {
      rec.usable = false;
      ReleaseShape(rec);
      MarkPlace(rec);
    }
    rec.shapeDirty = false;
    return;
  }
  rec.invalidLogged = false;
  bool rebuild = rec.shapeDirty || !rec.usable || !rec.shape || !SameShape(g, rec.geom);
  rec.geom = g;
  rec.mesh = g.shape == ColliderShape::Mesh;
  rec.shapeDirty = false;
  if (rebuild) {
    rec.usable = true;
    BuildShape(rec);
    return;  // placed (and its body rebuilt) later in this sync
  }
  if (rec.objectInWorld) {
    rec.object->setWorldTransform(PoseOf(g));
    world.updateSingleAabb(rec.object.get());
  } else if (rec.inBody && rec.owner && !rec.owner->rebuild) {
    BodyRec& b = *rec.owner;
    btTransform local = PoseOf(b.transform).inverseTimes(PoseOf(g));
    if (rec.partIndex < 0 || !NearPose(local, b.partLocal[static_cast<size_t>(rec.partIndex)])) {
      b.rebuild = true;  // moved relative to its body
      anyRebuild = true;
    }
  }
}

void PhysicsWorld::Impl::Teleport(BodyRec& b, const btTransform& rbPose) {
  btTransform pose = rbPose * b.principal;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (b.inWorld) world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b, bool forStep) {
  if (!b.body) return;
  int layer = b.gameObject->layer();
  if (layer != b.layer) {
    b.layer = layer;
    if (b.inWorld) {
      DetachBody(b);
      AttachBody(b);
    }
  }
  if (!b.inWorld) return;
  const Matrix4x4& m = b.transform->localToWorldMatrix();
  if (std::memcmp(&m, &b.matrix, sizeof m) != 0) {
    // Written by the game: a teleport, whatever the body's kind.
    b.matrix = m;
    Vector3 p = b.transform->position();
    Quaternion q = b.transform->rotation();
    if (Finite(p) && Finite(q)) {
      Teleport(b, Pose(p, q));
    } else {
      Log::Error("[ERROR] [PHYSICS] Rigidbody on \"{}\": its position or rotation is not a number; the body stays "
                 "where it was",
                 b.gameObject->name());
    }
  }
  Rigidbody& rb = *b.rb;
  if (forStep && (rb.hasMovePosition_ || rb.hasMoveRotation_)) {
    btTransform current = b.body->getWorldTransform() * b.principal.inverse();
    btTransform target(rb.hasMoveRotation_ ? Bt(rb.moveRotation_) : current.getRotation(),
                       rb.hasMovePosition_ ? Bt(rb.movePosition_) : current.getOrigin());
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    if (b.kinematic) {
      // Only the target: Bullet takes the kinematic velocity from the last pose to it.
      b.body->setWorldTransform(target * b.principal);
    } else {
      Teleport(b, target);
    }
    b.moved = true;
  }
}

// ---- 8. Step: write-back and trigger contacts --------------------------------------------

void PhysicsWorld::Simulate(float dt) {
  if (shuttingDown_ || !(dt > 0)) return;
  Impl& w = *impl_;
  w.Sync(true);
  if (w.bodies.empty() && w.pairs.empty()) return;  // nothing can move or touch
  w.world.stepSimulation(dt, 0, dt);
  w.WriteBack();

  std::vector<TriggerPair> now;
  w.FindTriggerPairs(now);
  std::vector<TriggerEvent> exits, enters, stays;
  size_t i = 0, j = 0;
  while (i < w.pairs.size() || j < now.size()) {
    if (j == now.size() || (i < w.pairs.size() && w.pairs[i] < now[j]))
      exits.push_back(w.EventOf(Lifecycle::Contact::Exit, w.pairs[i++]));
    else if (i == w.pairs.size() || now[j] < w.pairs[i])
      enters.push_back(w.EventOf(Lifecycle::Contact::Enter, now[j++]));
    else {
      stays.push_back(w.EventOf(Lifecycle::Contact::Stay, now[j]));
      ++i, ++j;
    }
  }
  w.pairs = std::move(now);
  // Leaving before arriving; then the contacts that go on.
  w.Deliver(exits);
  w.Deliver(enters);
  w.Deliver(stays);
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    if (!b.kinematic || b.moved) {
      btTransform t = b.body->getWorldTransform() * b.principal.inverse();
      Vector3 p = Fp(t.getOrigin());
      Quaternion q = glm::normalize(Fp(t.getRotation()));
      if (Finite(p) && Finite(q)) b.transform->SetPositionAndRotation(p, q);
      b.matrix = b.transform->localToWorldMatrix();
      b.moved = false;
    }
    // Queries between steps walk the broadphase: give it the integrated box.
    if (!b.kinematic) world.updateSingleAabb(b.body.get());
  }
}

void PhysicsWorld::Impl::FindTriggerPairs(std::vector<TriggerPair>& out) {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    ColliderRec* ca = AsCollider(a);
    ColliderRec* cb = AsCollider(b);
    if (!(ca && ca->trigger) && !(cb && cb->trigger)) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // Real contact: the shapes touch or overlap, not merely their margins.
      if (p.getDistance() > 0) continue;
      ColliderRec* ra = RecOf(a, p.m_index0);
      ColliderRec* rb = RecOf(b, p.m_index1);
      if (!ra || !rb || (!ra->trigger && !rb->trigger)) continue;
      out.push_back(MakePair(ra, rb));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

TriggerEvent PhysicsWorld::Impl::EventOf(Lifecycle::Contact c, const TriggerPair& p) const {
  TriggerEvent e{c, p.ka, p.kb, p.a->collider, p.b->collider, {}, {}};
  if (p.a->owner) e.bodyA = p.a->owner->gameObject;
  if (p.b->owner) e.bodyB = p.b->owner->gameObject;
  return e;
}

bool PhysicsWorld::Impl::HasPair(uint64_t ka, uint64_t kb) const {
  TriggerPair key{ka, kb, nullptr, nullptr};
  return std::binary_search(pairs.begin(), pairs.end(), key);
}

// Both sides hear of the contact: the collider's object and, when different, the
// object of the body it belongs to. Game code runs here, so every step re-checks
// that the pair still stands (a handler may have disabled one side, which already
// delivered the exit).
void PhysicsWorld::Impl::Deliver(const std::vector<TriggerEvent>& events) {
  Lifecycle& lifecycle = engine.lifecycle();
  // An object being deactivated does not hear of the contacts it leaves.
  auto send = [&](Collider* self, const Ref<GameObject>& body, Collider* other, Lifecycle::Contact c) {
    GameObject* go = self->gameObject();
    if (go->activeInHierarchy()) lifecycle.SendTrigger(go, other, c);
    if (GameObject* bg = body.get(); bg && bg != go && bg->activeInHierarchy()) lifecycle.SendTrigger(bg, other, c);
  };
  for (const TriggerEvent& e : events) {
    bool exit = e.contact == Lifecycle::Contact::Exit;
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || (!exit && !HasPair(e.ka, e.kb))) continue;
    EnterInFlight saved = inFlight;
    if (e.contact == Lifecycle::Contact::Enter) inFlight = {e.ka, e.kb, true};
    send(a, e.bodyA, b, e.contact);
    inFlight = saved;
    a = e.a.get();
    b = e.b.get();
    if (!e.toB || !a || !b || (!exit && !HasPair(e.ka, e.kb))) continue;
    send(b, e.bodyB, a, e.contact);
  }
}

// ---- 9. Queries -----------------------------------------------------------------------------

namespace {

// The filter every query applies to a collider, answered once per collider per query.
struct QueryFilter {
  uint32_t mask;
  bool triggers;
  Vector3 origin;
  float radius;  // 0 for rays: skip colliders containing the origin; else those the sphere touches
  uint32_t stamp;
  const PhysicsWorld::Impl* impl;
  bool startInsideRule = true;

  bool Accept(ColliderRec& r) const;
};

// Bullet's broadphase finds the candidates; boxes, spheres and capsules are then
// tested exactly here (Bullet's convex ray cast stops within a few millimetres),
// and only meshes go on to Bullet's triangle ray test.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  QueryFilter* filter;
  bool all;
  Vector3 origin, dir;
  float length;  // of the segment Bullet is given
  struct Hit {
    ColliderRec* rec;
    float fraction;
    btVector3 normal;
  };
  mutable Hit best{nullptr, 1, {0, 0, 0}};
  mutable std::vector<Hit> hits;

  void Record(ColliderRec* rec, float fraction, const btVector3& n) const {
    if (!all) {
      if (fraction <= best.fraction) {
        best = {rec, fraction, n};
        // Bullet prunes the mesh triangles beyond the nearest hit so far.
        const_cast<RayCallback*>(this)->m_closestHitFraction = fraction;
      }
      return;
    }
    for (Hit& h : hits)
      if (h.rec == rec) {
        if (fraction < h.fraction) h = {rec, fraction, n};
        return;
      }
    hits.push_back({rec, fraction, n});
  }
  void TestExactly(ColliderRec& r) const {
    float t;
    Vector3 n;
    if (filter->Accept(r) && r.geom.Raycast(origin, dir, length, t, n)) Record(&r, t / length, Bt(n));
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (ColliderRec* r = AsCollider(o)) {
      if (r->mesh) return filter->Accept(*r);
      TestExactly(*r);
    } else if (BodyRec* b = AsBody(o)) {
      for (ColliderRec* part : b->parts) TestExactly(*part);
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRec* rec = AsCollider(r.m_collisionObject);
    if (!rec) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Record(rec, r.m_hitFraction, n);
    return m_closestHitFraction;
  }
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  QueryFilter* filter;
  const PhysicsWorld::Impl* impl;
  btVector3 direction;
  ColliderRec* best = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (ColliderRec* r = AsCollider(o)) return filter->Accept(*r);
    return AsBody(o) != nullptr;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
};

struct AabbCollector final : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Finds whether any triangle of a mesh comes within `radius` of `centre` (mesh space).
struct SphereTriangleProbe final : btTriangleCallback {
  btVector3 centre;
  float radius2;
  bool touched = false;
  void processTriangle(btVector3* tri, int, int) override {
    if (touched) return;
    if ((ClosestOnTriangle(centre, tri[0], tri[1], tri[2]) - centre).length2() <= radius2) touched = true;
  }
};

}  // namespace

bool QueryFilter::Accept(ColliderRec& r) const {
  if (r.queryStamp == stamp) return r.queryAccept;
  r.queryStamp = stamp;
  bool ok = r.usable && ((mask >> r.gameObject->layer()) & 1u) && (triggers || !r.trigger);
  if (ok && startInsideRule)
    ok = radius > 0 ? !impl->SphereTouches(r, origin, radius) : !r.geom.ContainsPoint(origin);
  r.queryAccept = ok;
  return ok;
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
  int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  ColliderRec* rec = RecOf(r.m_hitCollisionObject, index);
  if (!rec || (AsBody(r.m_hitCollisionObject) && !filter->Accept(*rec))) return m_closestHitFraction;
  // Meshes are one-sided for casts as for rays: a sphere coming from behind a
  // triangle passes through it.
  if (rec->mesh && index >= 0 && Bt(impl->FrontNormal(*rec, index)).dot(direction) >= 0) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  best = rec;
  point = r.m_hitPointLocal;  // Bullet reports the sweep's contact point in world space
  normal = normalInWorldSpace ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return r.m_hitFraction;
}

bool PhysicsWorld::Impl::SphereTouches(const ColliderRec& rec, const Vector3& c, float r) const {
  if (!rec.mesh) return rec.geom.DistanceToSolid(c) <= r + 1e-5f;
  auto* mesh = static_cast<btBvhTriangleMeshShape*>(rec.shape.get());
  if (!mesh) return false;
  SphereTriangleProbe probe;
  probe.centre = Bt(glm::inverse(rec.geom.rotation) * (c - rec.geom.position));
  probe.radius2 = (r + 1e-5f) * (r + 1e-5f);
  btVector3 reach(r, r, r);
  mesh->processAllTriangles(&probe, probe.centre - reach, probe.centre + reach);
  return probe.touched;
}

Vector3 PhysicsWorld::Impl::FrontNormal(const ColliderRec& rec, int triangle) const {
  size_t i = static_cast<size_t>(triangle) * 3;
  if (i + 2 >= rec.meshIndices.size()) return Vector3(0);
  const btVector3& a = rec.meshVertices[static_cast<size_t>(rec.meshIndices[i])];
  const btVector3& b = rec.meshVertices[static_cast<size_t>(rec.meshIndices[i + 1])];
  const btVector3& c = rec.meshVertices[static_cast<size_t>(rec.meshIndices[i + 2])];
  return rec.geom.rotation * Fp((b - a).cross(c - a));
}

// Shortens an unbounded query to where it leaves everything in the world (plus a
// margin): Bullet works on a segment, and a huge one costs precision. False when
// the query cannot meet anything.
bool PhysicsWorld::Impl::ClampToWorld(const Vector3& origin, const Vector3& dir, float maxDistance, float inflate,
                                      float& length) {
  btVector3 mn, mx;
  broadphase.getBroadphaseAabb(mn, mx);
  Vector3 lo = Fp(mn) - Vector3(inflate + 1), hi = Fp(mx) + Vector3(inflate + 1);
  float tNear = 0, tFar = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - origin[i]) / dir[i], t1 = (hi[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  length = std::min(maxDistance, tFar);
  return length > 0 && tNear <= length;
}

namespace {
bool ValidQuery(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
  float len = glm::length(direction);
  if (!(len > 0) || !Finite(len)) return false;
  dir = direction / len;
  return true;
}

bool HitsTriggers(QueryTriggerInteraction triggers, bool global) {
  return triggers == QueryTriggerInteraction::UseGlobal ? global : triggers == QueryTriggerInteraction::Collide;
}

// One ray through the world, length already clamped to it: `cb` ends with the
// nearest accepted hit, or with every accepted hit when `all`.
void CastRay(PhysicsWorld::Impl& w, const Vector3& origin, const Vector3& dir, float length, int layerMask,
             bool hitTriggers, bool all, RayCallback& cb) {
  QueryFilter filter{static_cast<uint32_t>(layerMask), hitTriggers, origin, 0, ++w.queryStamp, &w};
  cb.filter = &filter;
  cb.all = all;
  cb.origin = origin;
  cb.dir = dir;
  cb.length = length;
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  w.world.rayTest(Bt(origin), Bt(origin + dir * length), cb);
  cb.filter = nullptr;  // the filter lives only as long as the cast
}

RaycastHit MakeHit(const ColliderRec& rec, const Vector3& point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = math::Normalized(Fp(normal));
  h.distance = distance;
  h.colliderRef = rec.collider;
  return h;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* nearest) {
  Vector3 dir;
  if (!ValidQuery(origin, direction, maxDistance, dir)) return false;
  Impl& w = *impl_;
  if (autoSync_) w.Sync(false);
  float length;
  if (!w.ClampToWorld(origin, dir, maxDistance, 0, length)) return false;
  RayCallback cb;
  CastRay(w, origin, dir, length, layerMask, HitsTriggers(triggers, queriesHitTriggers_), false, cb);
  if (!cb.best.rec) return false;
  if (nearest) {
    float d = cb.best.fraction * length;
    *nearest = MakeHit(*cb.best.rec, origin + dir * d, cb.best.normal, d);
  }
  return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  out.clear();
  Vector3 dir;
  if (!ValidQuery(origin, direction, maxDistance, dir)) return;
  Impl& w = *impl_;
  if (autoSync_) w.Sync(false);
  float length;
  if (!w.ClampToWorld(origin, dir, maxDistance, 0, length)) return;
  RayCallback cb;
  CastRay(w, origin, dir, length, layerMask, HitsTriggers(triggers, queriesHitTriggers_), true, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.rec->serial < b.rec->serial;
  });
  out.reserve(cb.hits.size());
  for (const RayCallback::Hit& h : cb.hits) {
    float d = h.fraction * length;
    out.push_back(MakeHit(*h.rec, origin + dir * d, h.normal, d));
  }
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, RaycastHit* nearest) {
  Vector3 dir;
  if (!ValidQuery(origin, direction, maxDistance, dir) || !(radius > 0) || !Finite(radius)) return false;
  Impl& w = *impl_;
  if (autoSync_) w.Sync(false);
  float length;
  if (!w.ClampToWorld(origin, dir, maxDistance, radius, length)) return false;
  const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers_);
  QueryFilter filter{static_cast<uint32_t>(layerMask), hitTriggers, origin, radius, ++w.queryStamp, &w};
  SweepCallback cb;
  cb.filter = &filter;
  cb.impl = &w;
  cb.direction = Bt(dir);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), Bt(origin));
  btTransform to(btQuaternion::getIdentity(), Bt(origin + dir * length));
  w.world.convexSweepTest(&sphere, from, to, cb, 0);
  if (!cb.best) return false;
  if (nearest) *nearest = MakeHit(*cb.best, Fp(cb.point), cb.normal, cb.m_closestHitFraction * length);
  return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  if (!Finite(position) || !(radius > 0) || !Finite(radius)) return;
  Impl& w = *impl_;
  if (autoSync_) w.Sync(false);
  const bool hitTriggers = HitsTriggers(triggers, queriesHitTriggers_);
  QueryFilter filter{static_cast<uint32_t>(layerMask), hitTriggers, position, radius, ++w.queryStamp, &w, false};
  AabbCollector collector;
  w.broadphase.aabbTest(Bt(position - Vector3(radius)), Bt(position + Vector3(radius)), collector);
  std::vector<ColliderRec*> found;
  auto consider = [&](ColliderRec* r) {
    if (filter.Accept(*r) && w.SphereTouches(*r, position, radius)) found.push_back(r);
  };
  for (const btCollisionObject* o : collector.objects) {
    if (ColliderRec* r = AsCollider(o))
      consider(r);
    else if (BodyRec* b = AsBody(o))
      for (ColliderRec* part : b->parts) consider(part);
  }
  std::sort(found.begin(), found.end(),
            [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
  for (ColliderRec* r : found) out.push_back(r->collider);
}

// ---- 10. Body state -----------------------------------------------------------------------

// The body, built now if it was waiting for the next sync.
BodyRec* PhysicsWorld::Impl::Ready(Rigidbody* rb) {
  BodyRec* b = Find(rb);
  if (b && (!b->body || b->rebuild || ownersDirty || anyPlace)) Sync(false);
  return b && b->body ? b : nullptr;
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb, bool angular) {
  BodyRec* b = impl_->Find(rb);
  if (!b || !b->body) return angular ? rb->angularVelocity_ : rb->velocity_;
  return Fp(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, const Vector3& v, bool angular) {
  BodyRec* b = impl_->Find(rb);
  if (!b || !b->body) return;  // taken from the component when the body is built
  if (angular)
    b->body->setAngularVelocity(Bt(v) * b->body->getAngularFactor());
  else
    b->body->setLinearVelocity(Bt(v) * b->body->getLinearFactor());
}

void PhysicsWorld::AddBodyForce(Rigidbody* rb, const Vector3& f, int mode, bool torque) {
  BodyRec* b = impl_->Ready(rb);
  if (!b || b->kinematic) return;
  btRigidBody& body = *b->body;
  btVector3 v = Bt(f);
  switch (ForceMode(mode)) {
    case ForceMode::Force:
      torque ? body.applyTorque(v) : body.applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      torque ? body.applyTorque(body.getInvInertiaTensorWorld().inverse() * v)
             : body.applyCentralForce(v * rb->m_Mass);
      break;
    case ForceMode::Impulse:
      torque ? body.applyTorqueImpulse(v) : body.applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      if (torque)
        body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
      else
        body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
      break;
  }
}

bool PhysicsWorld::BodyPose(const Rigidbody* rb, Vector3& position, Quaternion& rotation) {
  BodyRec* b = impl_->Find(rb);
  if (!b || !b->body || !b->inWorld) return false;
  btTransform t = b->body->getWorldTransform() * b->principal.inverse();
  position = Fp(t.getOrigin());
  rotation = glm::normalize(Fp(t.getRotation()));
  return true;
}

}  // namespace fp
