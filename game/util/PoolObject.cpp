#include "game/util/PoolObject.h"

#include "game/util/PoolInstance.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace fp::game {

namespace {
// A free copy may be handed out: alive and not about to be destroyed.
bool Usable(fp::GameObject* go) {
  return go && !go->isDestroyPending();
}
}  // namespace

void PoolObject::Reflect(fp::TypeBuilder<PoolObject>& t) {
  // The container and the free stack are registered too, so a copy of an object
  // carrying a pool gets its own container and stack (re-pointed at its own copies).
  t.Field("count", &PoolObject::count)
      .Field("prefab", &PoolObject::prefab)
      .Field("avaliable", &PoolObject::avaliable)
      .Field("container", &PoolObject::container);
}

void PoolObject::Awake() {
  // Free entries that are not our own copies under our own container (a copy of a
  // pool whose stack still named the original's objects) would be shared: drop them.
  if (fp::Transform* c = container.get(); c && c->parent() == transform()) {
    std::erase_if(avaliable, [&](const fp::Ref<fp::GameObject>& r) {
      fp::GameObject* go = r.get();
      if (!go || go->transform()->parent() != c) return true;
      auto* tag = go->GetComponent<PoolInstance>();
      return !tag || tag->pool.get() != this;
    });
  } else {
    container = nullptr;
    avaliable.clear();
  }
  Container();
}

void PoolObject::Start() {
  for (int i = 0; i < count; ++i)
    if (!MakeInstance()) break;
}

fp::Transform* PoolObject::Container() {
  if (fp::Transform* c = container.get()) return c;
  fp::GameObject* go = fp::GameObject::Create("Container", gameObject()->scene());
  go->SetActive(false);
  go->transform()->SetParent(transform(), false);
  container = go->transform();
  return go->transform();
}

fp::GameObject* PoolObject::MakeInstance() {
  fp::GameObject* templ = prefab.get();
  if (!templ) {
    Log::Error("[ERROR] [POOL] Pool \"{}\" has no prefab to copy", gameObject()->name());
    return nullptr;
  }
  fp::GameObject* instance = fp::Instantiate(templ, Container(), false);
  if (!instance) return nullptr;
  auto* tag = instance->GetComponent<PoolInstance>();
  if (!tag) tag = instance->AddComponent<PoolInstance>();
  tag->pool = this;
  avaliable.emplace_back(instance);
  return instance;
}

fp::GameObject* PoolObject::PopFree() {
  while (!avaliable.empty()) {
    fp::GameObject* go = avaliable.back().get();
    avaliable.pop_back();
    if (Usable(go)) return go;
  }
  return nullptr;
}

fp::GameObject* PoolObject::Request(fp::Transform* parent) {
  fp::GameObject* instance = PopFree();
  if (!instance) {
    for (int i = 0; i < kGrowBy; ++i)
      if (!MakeInstance()) break;
    instance = PopFree();
  }
  if (!instance) return nullptr;
  instance->transform()->SetParent(parent, true);
  return instance;
}

std::vector<fp::GameObject*> PoolObject::Request(int instanceCount) {
  std::vector<fp::GameObject*> out;
  for (int i = 0; i < instanceCount; ++i)
    if (fp::GameObject* go = Request(static_cast<fp::Transform*>(nullptr))) out.push_back(go);
  return out;
}

void PoolObject::Free(fp::GameObject* instance) {
  if (!fp::IsAlive(instance)) return;
  fp::Ref<fp::GameObject> ref(instance);
  if (std::find(avaliable.begin(), avaliable.end(), ref) != avaliable.end()) return;  // already free
  fp::Transform* holder = Container();
  if (holder->IsChildOf(instance->transform())) {
    Log::Error("[ERROR] [POOL] Pool \"{}\" cannot take back \"{}\": it holds the pool itself",
               gameObject()->name(), instance->name());
    return;
  }
  avaliable.push_back(ref);
  instance->transform()->SetParent(holder, false);
}

void PoolObject::Free(std::span<fp::GameObject* const> instances) {
  for (fp::GameObject* go : instances) Free(go);
}

void PoolObject::Free(std::span<const fp::Ref<fp::GameObject>> instances) {
  for (const fp::Ref<fp::GameObject>& r : instances) Free(r.get());
}

int PoolObject::freeCount() const {
  return static_cast<int>(std::count_if(avaliable.begin(), avaliable.end(),
                                        [](const fp::Ref<fp::GameObject>& r) { return Usable(r.get()); }));
}

}  // namespace fp::game
