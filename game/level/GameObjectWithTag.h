#pragma once
// Look-ups among an object's direct children by tag.

#include "engine/core/GameObject.h"

#include <string_view>

namespace fp::game {

struct GameObjectWithTag {
  GameObjectWithTag() = delete;

  // The first component T of the first direct child (in child order) tagged
  // `tag`. The search ends at that child whether or not it has a T; grandchildren
  // are never looked at. Null when no direct child has the tag.
  template <class T>
  static T* FindComponentInChildWithTag(const fp::GameObject* parent, std::string_view tag) {
    if (!parent) return nullptr;
    for (fp::Transform* child : parent->transform()->children())
      if (child->gameObject()->CompareTag(tag)) return child->gameObject()->GetComponent<T>();
    return nullptr;
  }
};

}  // namespace fp::game
