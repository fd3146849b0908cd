#pragma once
// A pool of copies of one template, for entries that come and go often (the level
// selector's buttons). Free copies wait, inactive, under the pool's child
// "Container"; Request hands the most recently freed one out again.
//
// The pool keeps its copies through handles: a copy destroyed by someone else
// while free is skipped, never handed out.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <span>
#include <vector>

namespace fp::game {

class PoolObject : public fp::Behaviour {
  FP_OBJECT(PoolObject, fp::Behaviour)
public:
  // Copies made when the pool first runs.
  int count = 4;
  // What the pool clones: usually a prefab's template, or a scene object kept inactive.
  fp::Ref<fp::GameObject> prefab;
  // Free copies, a stack: the back is the top (last freed, first reused).
  std::vector<fp::Ref<fp::GameObject>> avaliable;
  // The inactive child "Container" that holds the free copies; made when the pool
  // is first activated (or first used, whichever comes first).
  fp::Ref<fp::Transform> container;

  // How many copies are made at once when a request finds the pool empty.
  static constexpr int kGrowBy = 4;

  // The top free copy attached to `parent` keeping its world pose (null: a root of
  // the pool's scene); it wakes if the template is active. Makes kGrowBy copies
  // first when none is free. Null (logged) when the pool has no template.
  fp::GameObject* Request(fp::Transform* parent = nullptr);
  // `instanceCount` copies, each requested with no parent.
  std::vector<fp::GameObject*> Request(int instanceCount);

  // Puts a copy back: on top of the free stack, under the container with its local
  // values kept, which deactivates it. A copy that is already free is left alone,
  // so freeing twice never lets two users get the same object.
  void Free(fp::GameObject* instance);
  void Free(std::span<fp::GameObject* const> instances);
  void Free(std::span<const fp::Ref<fp::GameObject>> instances);

  // Free copies still alive.
  int freeCount() const;

  static void Reflect(fp::TypeBuilder<PoolObject>& t);

protected:
  void Awake() override;
  void Start() override;

private:
  fp::Transform* Container();
  fp::GameObject* MakeInstance();
  fp::GameObject* PopFree();
};

}  // namespace fp::game
