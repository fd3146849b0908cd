#pragma once
// Ref<T>: a handle to an engine object that reads as null once the object is
// destroyed or its scene unloaded. Keep Refs across frames and objects; resolve with
// get() (or -> which throws NullReferenceError on an absent object) for one call.
//
// T may be an Object type or an interface that components implement
// (Ref<IPointerClickHandler>); interfaces resolve through dynamic_cast.

#include "engine/core/ObjectRegistry.h"

#include <functional>
#include <string>
#include <type_traits>

namespace fp {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(IdOf(p)) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : id_(IdOf(other.get())) {}

  T* get() const {
    ObjectRegistry* r = ObjectRegistry::Current();
    if (!r || !id_) return nullptr;
    Object* o = r->Resolve(id_);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(o);  // a Ref<T> is only ever made from a T
    else
      return dynamic_cast<T*>(o);
  }
  T* operator->() const {
    T* p = get();
    if (!p) throw NullReferenceError(std::string("Reference to a destroyed or absent ") + TypeName());
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Downcast: null when the object is not a U.
  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  // Handles compare by identity; two null handles (or two stale ones) are equal
  // to null and to each other.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  static ObjectId IdOf(const T* p) {
    if (!p) return {};
    if constexpr (std::is_base_of_v<Object, T>)
      return p->id();
    else {
      const Object* o = dynamic_cast<const Object*>(p);
      return o ? o->id() : ObjectId{};
    }
  }
  static const char* TypeName() {
    if constexpr (requires { T::StaticType(); })
      return T::StaticType().name.data();
    else
      return "object";
  }
  ObjectId id_;
};

// True when `p` still names a live object: the check the Parts spell "destroyed
// counts as absent" for a pointer kept within one call.
inline bool IsAlive(const Object* p) {
  ObjectRegistry* r = ObjectRegistry::Current();
  return p && r && r->Resolve(p->id()) == p;
}

}  // namespace fp
