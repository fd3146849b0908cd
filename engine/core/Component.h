#pragma once
// A component is attached to one game object for its whole life. The engine drives
// its lifecycle (see Lifecycle.h for the order of calls); subclasses override the
// hooks they need. Behaviour adds the enabled flag, per-frame calls and routines.

#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class GameObject;
class Transform;

class Component : public Object {
  FP_OBJECT(Component, Object)
public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Same as the game object's look-ups (defined in GameObject.h).
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // A plain component is always enabled; Behaviour makes it switchable.
  bool enabled() const { return enabled_; }
  bool isBehaviour() const { return isBehaviour_; }

protected:
  // First activation of the object (whether or not the component is enabled).
  virtual void Awake() {}
  // Each time the component becomes enabled and its object active in the hierarchy.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, when destroyed (only for components that were awoken).
  virtual void OnDestroy() {}

private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Behaviour;
  friend class PhaseList;

  GameObject* gameObject_ = nullptr;
  uint64_t sequence_ = 0;  // creation order: ties between equal execution orders
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroying_ = false;
  bool isBehaviour_ = false;  // set by Behaviour: the lifecycle's fast type test
};

}  // namespace fp
