#pragma once
// Multicast callbacks. A Callback is identified by its target and its operation, so
// two callbacks bound to the same object and member compare equal. Action keeps an
// ordered list that is never changed in place: Add and Remove build a new list and
// swap it in, and Invoke walks the list held when it began, so callbacks that add or
// remove entries affect the next invocation only.
//
// A callback bound to an engine object that has since been destroyed is skipped.
// Errors thrown by a callback propagate to the caller of Invoke and stop that
// invocation (callers that must carry on catch them).

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace fp {

namespace detail {
inline uint64_t NextCallbackKey() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Callback {
public:
  Callback() = default;

  // Bound to a member of an object: equal to any other binding of the same pair.
  template <class T, class M>
  static Callback Bind(T* target, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(OpKey), "member pointer larger than expected");
    Callback c;
    c.fn_ = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
    c.target_ = target;
    if constexpr (std::is_base_of_v<Object, T>) c.object_ = target ? static_cast<const Object*>(target)->id() : ObjectId{};
    std::memcpy(c.op_.data(), &method, sizeof(M));
    c.opType_ = &typeid(M);
    return c;
  }
  // A free function: equal to other callbacks of the same function.
  static Callback Function(void (*f)(Args...)) {
    Callback c;
    c.fn_ = f;
    std::memcpy(c.op_.data(), &f, sizeof(f));
    c.opType_ = &typeid(f);
    return c;
  }
  // Any callable. Equal only to copies of this Callback, unless a key is given:
  // callbacks made with the same (target, key) pair compare equal.
  template <class F>
  static Callback Lambda(F&& f, const void* target = nullptr, uint64_t key = 0) {
    Callback c;
    c.fn_ = std::function<void(Args...)>(std::forward<F>(f));
    c.target_ = target;
    uint64_t k = key ? key : detail::NextCallbackKey();
    std::memcpy(c.op_.data(), &k, sizeof(k));
    c.opType_ = key ? &typeid(KeyTag) : &typeid(UniqueTag);
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  const void* target() const { return target_; }

  // False when the bound engine object is gone (the call was skipped).
  bool operator()(Args... a) const {
    if (object_) {
      ObjectRegistry* r = ObjectRegistry::Current();
      if (!r || !r->Resolve(object_)) return false;
    }
    if (fn_) fn_(std::forward<Args>(a)...);
    return true;
  }

  friend bool operator==(const Callback& a, const Callback& b) {
    return a.target_ == b.target_ && a.opType_ && b.opType_ && *a.opType_ == *b.opType_ && a.op_ == b.op_;
  }

private:
  struct KeyTag {};
  struct UniqueTag {};
  using OpKey = std::array<unsigned char, 16>;
  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  ObjectId object_;
  OpKey op_{};
  const std::type_info* opType_ = nullptr;
};

template <class... Args>
class Action {
public:
  using CallbackType = Callback<Args...>;

  // Appends; duplicates are allowed and each is called.
  void Add(CallbackType cb) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->push_back(std::move(cb));
    list_ = std::move(next);
  }
  template <class T, class M>
  void Add(T* target, M method) { Add(CallbackType::Bind(target, method)); }

  // Removes the most recently added equal entry; no change when there is none.
  bool Remove(const CallbackType& cb) {
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == cb) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  template <class T, class M>
  bool Remove(T* target, M method) { return Remove(CallbackType::Bind(target, method)); }

  void Clear() { list_.reset(); }
  bool empty() const { return !list_ || list_->empty(); }
  size_t size() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... a) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const CallbackType& cb : *snapshot) cb(a...);
  }
  void operator()(Args... a) const { Invoke(a...); }

private:
  using List = std::vector<CallbackType>;
  std::shared_ptr<const List> list_;
};

}  // namespace fp
