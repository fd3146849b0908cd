/*
 * Answers from the owning game object; without one, the transform is null, the tag empty and
 * CompareTag false.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace fp {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

}  // namespace fp
