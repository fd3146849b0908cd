#pragma once
// The one object a singleton base hands out, kept per engine context: a handle
// that reads null once its object is gone, and that is cleared when the context
// ends (StaticResets), so the next context finds or makes its own instance.
// Keep slots in static storage: they register themselves on first assignment.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp::game {

template <class T>
class ContextSlot {
public:
  T* get() const { return ref_.get(); }
  explicit operator bool() const { return ref_.get() != nullptr; }
  ContextSlot& operator=(T* t) {
    Track();
    ref_ = t;
    return *this;
  }
  void Reset() { ref_.Reset(); }

private:
  void Track() {
    if (tracked_) return;
    tracked_ = true;
    Slots().push_back(this);
    static const bool once = (fp::StaticResets::Add(&ResetAll), true);
    (void)once;
  }
  static std::vector<ContextSlot*>& Slots() {
    static std::vector<ContextSlot*> slots;
    return slots;
  }
  static void ResetAll() {
    for (ContextSlot* s : Slots()) s->Reset();
  }

  fp::Ref<T> ref_;
  bool tracked_ = false;
};

}  // namespace fp::game
