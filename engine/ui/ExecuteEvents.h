#pragma once
// Delivering one UI event to the handlers of an object.
//   ExecuteEvents::Execute(go, data, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
// calls every enabled handler of that interface on `go` (in component order);
// ExecuteHierarchy walks up from `go` to the first object that has one and
// delivers there. Each call is guarded: an exception is logged as
// "[ERROR] [UI] Exception in <Type>.<Call> on "<object>": <what>" and the event
// goes on to the next handler.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

#include <string_view>

namespace fp {

class ExecuteEvents {
public:
  template <class H, class D>
  static bool Execute(GameObject* go, D& data, void (H::*method)(D&), std::string_view call);
  template <class H, class D>
  static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*method)(D&), std::string_view call);
  // Whether `go` has an enabled handler of H.
  template <class H>
  static bool CanHandle(const GameObject* go);
  // `go` or the first ancestor that can handle H; null when none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go);

  static void LogException(const Component* c, std::string_view call, const char* what);
};

template <class H>
bool ExecuteEvents::CanHandle(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (Component* c : go->components())
    if (dynamic_cast<H*>(c) && (!c->isBehaviour() || static_cast<Behaviour*>(c)->isActiveAndEnabled())) return true;
  return false;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

template <class H, class D>
bool ExecuteEvents::Execute(GameObject* go, D& data, void (H::*method)(D&), std::string_view call) {
  if (!go || !go->activeInHierarchy()) return false;
  // A snapshot: handlers may add or remove components while the event runs.
  std::vector<Ref<Component>> targets;
  for (Component* c : go->components())
    if (dynamic_cast<H*>(c)) targets.emplace_back(c);
  bool any = false;
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (!c || (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled())) continue;
    any = true;
    try {
      (dynamic_cast<H*>(c)->*method)(data);
    } catch (const std::exception& e) {
      LogException(c, call, e.what());
    } catch (...) {
      LogException(c, call, "unknown exception");
    }
  }
  return any;
}

template <class H, class D>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, D& data, void (H::*method)(D&), std::string_view call) {
  GameObject* target = GetEventHandler<H>(root);
  if (target) Execute<H, D>(target, data, method, call);
  return target;
}

}  // namespace fp
