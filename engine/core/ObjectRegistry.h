#pragma once
// Owns every engine object of one context. Slots are reused; each new object gets a
// fresh process-wide serial, so a stale ObjectId resolves to null.

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fp {

class ObjectRegistry {
public:
  ObjectRegistry();
  ~ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  // The registry of the current context (set while a context lives), or null.
  static ObjectRegistry* Current() { return current_; }

  template <class T, class... A>
  T* Create(A&&... args) {
    T* obj = new T(std::forward<A>(args)...);
    Adopt(obj);
    return obj;
  }
  // Takes ownership of an object made elsewhere (a type's factory).
  void Adopt(Object* obj);

  // Main thread only (the thread that made the registry): slots move while
  // objects are made and destroyed. Checked where FLAGPEAK_THREAD_CHECKS is on.
  Object* Resolve(ObjectId id) const {
#ifdef FLAGPEAK_THREAD_CHECKS
    if (std::this_thread::get_id() != owner_) ResolvedOffThread();
#endif
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.serial == id.serial ? s.obj : nullptr;
  }

  // Unlinks the object: its id reads null from now on. Its memory is kept until
  // ReleaseUnlinked() so code still running inside it stays valid.
  void Unlink(Object* obj);
  void ReleaseUnlinked();

  // Live objects in creation order (lowest serial first); the caller filters.
  template <class F>
  void ForEach(F&& f) const {
    for (const Slot& s : slots_)
      if (s.obj) f(s.obj);
  }
  std::vector<Object*> AllInCreationOrder() const;
  size_t liveCount() const { return live_; }

  // Tears down what is left at shutdown, reporting it as leaked by type name.
  // Returns the number of leaked objects.
  size_t ReportAndReleaseLeaks();

private:
  struct Slot {
    Object* obj = nullptr;
    uint32_t serial = 0;
  };
  [[noreturn]] static void ResolvedOffThread();
  std::thread::id owner_ = std::this_thread::get_id();
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Object*> unlinked_;
  size_t live_ = 0;
  ObjectRegistry* previous_ = nullptr;
  static inline ObjectRegistry* current_ = nullptr;
};

}  // namespace fp
