#pragma once
// Hierarchy helpers on transforms, and two for UI rectangles.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace fp {
class Component;
class RectTransform;
}  // namespace fp

namespace fp::game {

struct TransformsExtensions {
  // Sibling index minus one / plus one (clamped at the ends).
  static void MoveBack(fp::Transform* transform);
  static void MoveFront(fp::Transform* transform);

  // Makes `list` have `length` children: destroys the first child at once while
  // there are more, then clones the first child (local values kept) until there
  // are enough, then asks for a layout rebuild. Nothing when `list` has no
  // children, since there is nothing to clone.
  static void ResizeChildCount(fp::Transform* list, int length);
  // Destroys every child at once.
  static void RemoveAllChildren(fp::Transform* transform);
  // Whether `self` is a proper ancestor of `child` (false for `self` itself).
  static bool IsChild(const fp::Transform* self, const fp::Transform* child);
  static bool IsChild(const fp::Transform* self, const fp::GameObject* child);
  // The first direct child named exactly `childName`, active or not; null if none.
  static fp::Transform* FindChildEvenyDisabled(const fp::Transform* self, std::string_view childName);

  // A copy of the rectangle `original` (its object and children) under `parent`,
  // or under the original's parent when null, with the original's anchors and
  // pivot, standing where it stands with its width and height, and kept there by
  // later layouts (its anchored position and size delta are worked out against
  // the new parent's rectangle). The canvases are laid out first, so this frame's
  // changes count. Null when `original` is gone or cannot be copied.
  static fp::RectTransform* CloneInPlace(fp::RectTransform* original, fp::Transform* parent = nullptr);
  // The rectangle beside the component's transform; null on an object that is
  // not a UI rectangle, and for null.
  static fp::RectTransform* GetRectTransform(const fp::Component* component);

  // Seam for the UI module: rebuilds the layout of `list` at once when it is a UI
  // rectangle (and does nothing otherwise). Called by ResizeChildCount after it has
  // changed the children. Null until the UI module installs it; process-wide, like
  // type registration.
  using LayoutRebuilder = void (*)(fp::Transform* list);
  static inline LayoutRebuilder layoutRebuilder = nullptr;

  TransformsExtensions() = delete;
};

}  // namespace fp::game
