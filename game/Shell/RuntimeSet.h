#pragma once
// An ordered set held in an asset, so scene objects can register themselves and
// others read the members without knowing them. Members keep their order of
// addition; each add and remove is announced.
//
// For objects, T is a handle (RuntimeSet<fp::Ref<Hero>>); raw pointers are not
// members, since a member may be destroyed while listed.
//
// Notifications: the authored lists onAdd and onRemove receive the item as their
// dynamic argument when an authored call can carry it (an object, bool, int,
// float or text); for other item types their calls get no argument. Code
// subscribes to added and removed instead, which carry every item type.

#include "engine/assets/ActionList.h"
#include "engine/assets/Asset.h"
#include "engine/core/Action.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/OperationArgOf.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace fp::game {

template <class T>
class RuntimeSet : public fp::Asset {
  FP_GENERIC_OBJECT(RuntimeSet, fp::Asset)
  static_assert(!std::is_pointer_v<T>, "list objects by fp::Ref<T>, not by pointer");

public:
  using ItemType = T;
  // The authored list type of onAdd and onRemove: calls that each receive the item.
  using NotifyEvent = fp::ActionList;

  NotifyEvent onAdd;
  NotifyEvent onRemove;
  // Saved with the asset; changes at run time are not written back.
  std::vector<T> items;

  // Code-side notifications, after the authored ones.
  fp::Action<const T&> added;
  fp::Action<const T&> removed;

  int Count() const { return static_cast<int>(items.size()); }
  // By position; writing through it replaces the entry with no notification and
  // no duplicate check.
  T& operator[](int index) { return items.at(static_cast<size_t>(index)); }
  const T& operator[](int index) const { return items.at(static_cast<size_t>(index)); }

  // Appends and notifies unless an equal item is already a member.
  void Add(const T& thing) {
    if (Contains(thing)) return;
    items.push_back(thing);
    onAdd.Invoke(OperationArgOf(thing));
    added.Invoke(thing);
  }
  // Removes the first equal member and notifies; nothing when there is none.
  void Remove(const T& thing) {
    auto it = std::find(items.begin(), items.end(), thing);
    if (it == items.end()) return;
    T removedItem = *it;  // the notification outlives the erased slot
    items.erase(it);
    onRemove.Invoke(OperationArgOf(removedItem));
    removed.Invoke(removedItem);
  }
  bool Contains(const T& thing) const { return std::find(items.begin(), items.end(), thing) != items.end(); }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  // Defined in RuntimeSetReflect.h (include it where a concrete set is registered).
  static void Reflect(fp::TypeBuilder<RuntimeSet>& t);

protected:
  RuntimeSet() = default;
};

}  // namespace fp::game
