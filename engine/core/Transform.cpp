/*
 * Keeps each transform's local position, rotation and scale as the stored truth and derives world
 * values by walking up the parent chain. Setters write local values and then flag the transform
 * and everything below it stale; the world matrix is rebuilt only when next read, pulling its
 * ancestors up to date first. World-space setters convert their input through the parent into
 * local values before storing. Re-parenting ties it together: it edits the sibling lists, scene
 * handles, pose and activity of a whole subtree, in an order that matters.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>

namespace fp {

namespace {
// Relaxed: readers only compare it for equality on the thread that moves transforms.
std::atomic<uint64_t> g_worldChanges{0};
}  // namespace

uint64_t Transform::worldChangeCount() { return g_worldChanges.load(std::memory_order_relaxed); }

void Transform::MarkDirty() {
  // Counted even when already dirty: a transform is created dirty and stays so until
  // its matrix is read, and a cache may have taken the count without reading it.
  g_worldChanges.fetch_add(1, std::memory_order_relaxed);
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  // The early exit rests on an invariant: a clean transform has only clean ancestors, because
  // reading its matrix reads theirs first. Clearing the flag without refreshing the parents would
  // leave descendants with stale matrices.
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->MarkSubtreeDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Kept at unit length, since the matrix built from a quaternion of another length would not be a
  // pure rotation.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation. With scale 2, no rotation and position
    // x = 5, the local point x = 1 lands at 7; translating before scaling would give 12.
    Matrix4x4 local = glm::translate(Matrix4x4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  // The reference is to the cached matrix, so its contents change when a later read rebuilds it.
  // Copy it to keep an old pose.
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Multiplies local rotations up the chain instead of extracting one from the matrix, so scale
  // and skew cannot distort the result.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left to solve for
  // local.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
  // The self-relative delta is rotated but not scaled: moving by 1 along an axis covers one world
  // unit even at scale 2.
  SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
  Quaternion r = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes; multiplying the world rotation
  // on the left turns about the world's.
  if (relativeToSelf)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // A target at the transform's own position gives no direction, so the rotation is left as it is.
  if (glm::length(d) < math::kEpsilon) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("[ERROR] [ENGINE] Transform child out of bounds: {} of {} on \"{}\"", index, childCount(),
               gameObject() ? gameObject()->name() : std::string());
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Takes one name per pass: "a/b" looks for "a" here, then "b" below it. The first match in sibling
// order is final, so a second child named "a" is not tried when "b" is missing. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Returns the live list, the parent's children or the scene's roots, so edits through the
// reference reorder the hierarchy itself.
std::vector<Transform*>& Transform::Siblings() const {
  if (parent_) return parent_->children_;
  return Engine::Current().scenes().Data(gameObject()->sceneHandle_)->roots;
}

int Transform::GetSiblingIndex() const {
  auto& s = Siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() ? 0 : static_cast<int>(it - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings();
  auto it = std::find(s.begin(), s.end(), this);
  if (it == s.end()) return;
  s.erase(it);
  // Clamped after the erase, when the size is itself a valid insert position. With four siblings
  // three remain, so 3 or anything larger means last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (newParent == parent_) return;
  // IsChildOf also accepts the transform itself, so this refuses self-parenting too.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("[ERROR] [ENGINE] Cannot make \"{}\" a child of its own descendant \"{}\"", go->name(),
               newParent->gameObject()->name());
    return;
  }
  if (go->destroying_ || (newParent && newParent->gameObject()->destroying_)) {
    Log::Error("[ERROR] [ENGINE] Cannot re-parent \"{}\": an object involved is being destroyed", go->name());
    return;
  }
  // Read before relinking, because these walk the parent chain that is about to change.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  SceneSystem& scenes = Engine::Current().scenes();
  if (parent_)
    std::erase(parent_->children_, this);
  else
    scenes.RemoveRoot(this);
  parent_ = newParent;
  int sceneHandle = go->sceneHandle_;
  if (newParent) {
    newParent->children_.push_back(this);
    sceneHandle = newParent->gameObject()->sceneHandle_;
  } else {
    scenes.AddRoot(this, sceneHandle);
  }
  // The subtree moves into the parent's scene.
  if (sceneHandle != go->sceneHandle_) {
    auto visit = [&](auto& self, Transform* t) -> void {
      t->gameObject()->sceneHandle_ = sceneHandle;
      for (Transform* c : t->children_) self(self, c);
    };
    visit(visit, this);
  }
  dirty_ = false;  // force MarkDirty to walk the subtree
  MarkDirty();
  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
      Vector3 ps = newParent->lossyScale();
      // Divides per axis: world scale 6 under a parent scale of 2 becomes local 3. A zero parent
      // axis gives 0 instead of dividing by zero.
      localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    dirty_ = false;
    MarkDirty();
  }

  // Activity follows the new parent.
  bool parentActive = !newParent || newParent->gameObject()->activeInHierarchy();
  bool now = go->activeSelf() && parentActive;
  if (now != go->activeInHierarchy()) {
    std::vector<GameObject*> changed;
    auto visit = [&](auto& self, GameObject* g) -> void {
      // A descendant switched off itself stays inactive whatever the parent does, so its branch is
      // skipped.
      if (g != go && !g->activeSelf()) return;
      g->activeInHierarchy_ = now;
      changed.push_back(g);
      for (Transform* c : g->transform()->children_) self(self, c->gameObject());
    };
    visit(visit, go);
    // Reported once every flag in the subtree is updated, with parents listed before their
    // children.
    Engine::Current().lifecycle().OnActivityChanged(changed, now);
  }
}

void Transform::DetachChildren() {
  // Loops over a copy because each SetParent call erases the child from children_.
  for (Transform* c : std::vector<Transform*>(children_)) c->SetParent(nullptr, true);
}

}  // namespace fp
