/*
 * Hands out slots and serials to adopted objects and frees them in two steps. Adopt fills a slot,
 * Unlink empties it so that handles read null, and ReleaseUnlinked later deletes the memory.
 * Registries nest: a new one becomes current and its destructor puts the previous one back.
 */
#include "engine/core/ObjectRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace fp {
namespace {
std::atomic<uint32_t> g_nextSerial{1};

uint32_t NextSerial() {
  uint32_t s = g_nextSerial.fetch_add(1, std::memory_order_relaxed);
  if (s == 0) s = g_nextSerial.fetch_add(1, std::memory_order_relaxed);  // wrapped: skip null
  return s;
}
}  // namespace

// A handle resolved on a worker reads slots the main thread may be moving: a
// data race that shows up as a wrong object much later. Stop at the cause.
void ObjectRegistry::ResolvedOffThread() {
  std::fprintf(stderr, "[ERROR] [ENGINE] An engine object was resolved off the main thread\n");
  std::abort();
}

ObjectRegistry::ObjectRegistry() {
  previous_ = current_;
  current_ = this;
  slots_.reserve(1024);
}

ObjectRegistry::~ObjectRegistry() {
  ReportAndReleaseLeaks();
  ReleaseUnlinked();
  // Restored last, so destructors run by the two calls above still find this registry through
  // Current().
  current_ = previous_;
}

void ObjectRegistry::Adopt(Object* obj) {
  uint32_t index;
  if (!free_.empty()) {
    // The last freed slot is reused first: with free_ holding 3 and 7, the object gets index 7,
    // and an old id for slot 7 fails on its serial.
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  uint32_t serial = NextSerial();
  slots_[index] = {obj, serial};
  obj->id_ = {index, serial};
  ++live_;
}

void ObjectRegistry::Unlink(Object* obj) {
  // A second Unlink stops here, since the emptied slot no longer matches the id, so the object is
  // queued for deletion once.
  if (!obj || Resolve(obj->id_) != obj) return;
  Slot& s = slots_[obj->id_.index];
  s.obj = nullptr;
  s.serial = 0;
  free_.push_back(obj->id_.index);
  --live_;
  unlinked_.push_back(obj);
}

void ObjectRegistry::ReleaseUnlinked() {
  // Deleting may unlink more (an object owning others); loop until quiet.
  while (!unlinked_.empty()) {
    std::vector<Object*> batch;
    batch.swap(unlinked_);
    for (Object* o : batch) delete o;
  }
}

std::vector<Object*> ObjectRegistry::AllInCreationOrder() const {
  std::vector<Object*> out;
  out.reserve(live_);
  for (const Slot& s : slots_)
    if (s.obj) out.push_back(s.obj);
  std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->id().serial < b->id().serial; });
  return out;
}

size_t ObjectRegistry::ReportAndReleaseLeaks() {
  if (live_ == 0) return 0;
  std::map<std::string, size_t> byType;
  for (Slot& s : slots_) {
    if (!s.obj) continue;
    byType[std::string(s.obj->GetType().name)]++;
  }
  size_t total = 0;
  for (auto& [type, n] : byType) {
    Log::Warning("[WARN] [ENGINE] {} object{} of type {} leaked at shutdown", n, n == 1 ? "" : "s", type);
    total += n;
  }
  for (Slot& s : slots_) {
    if (!s.obj) continue;
    Object* o = s.obj;
    s = {};
    unlinked_.push_back(o);
  }
  free_.clear();
  // Slots are emptied before anything is deleted, so a leaked object's destructor reads null for
  // the other leaked objects.
  slots_.clear();
  live_ = 0;
  ReleaseUnlinked();
  return total;
}

}  // namespace fp
