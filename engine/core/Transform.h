#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy.
// World values are derived from the parent chain and cached until something above
// changes. TransformDirection ignores scale; TransformVector and TransformPoint
// apply it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fp {

class Transform final : public Component {
  FP_OBJECT(Transform, Component)
public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 position() const;
  Quaternion rotation() const;
  // World scale as far as a vector can show it (exact without skew).
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 eulerAngles() const;
  Vector3 localEulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  void SetLocalEulerAngles(const Vector3& e);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, Vector3(0, 1, 0))); }

  void Translate(const Vector3& delta, bool relativeToSelf = true);
  void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
  void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  // Hierarchy. Children are kept in sibling order.
  Transform* parent() const { return parent_; }
  Transform* root() const;
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;  // true for itself too

  // With `worldPositionStays`, local values are recomputed so the world pose is kept;
  // otherwise the local values are kept. A parent that would make a cycle is refused.
  // Null makes it a root of its current scene. Activity of the moved subtree follows
  // the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void DetachChildren();

  // Grows by at least one with every change that can move any transform in the
  // world (local values, re-parenting), in every context of the process. Caches of
  // world poses compare it with the value they last saw to learn, in O(1), that
  // nothing has moved; equal means nothing moved, different means something may have.
  static uint64_t worldChangeCount();

private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneSystem;
  // Every world-pose change goes through here (it counts the change).
  void MarkDirty();
  void MarkSubtreeDirty();
  std::vector<Transform*>& Siblings() const;

  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1};
  mutable bool dirty_ = true;
};

}  // namespace fp
