/*
 * Answers each query by looking the handle up afresh in the current context's SceneSystem, so a
 * Scene holds no pointer that could dangle. When there is no current context or the handle is
 * unknown, the queries fall back to an empty name or path, -1, false, zero or an empty list.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace fp {
namespace {
const SceneData* DataOf(int handle) {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->scenes().Data(handle) : nullptr;
}
// name() and path() return references, so their fallback has to outlive the call.
const std::string kEmpty;
}  // namespace

bool Scene::IsValid() const { return DataOf(handle_) != nullptr; }
const std::string& Scene::name() const {
  const SceneData* d = DataOf(handle_);
  return d ? d->name : kEmpty;
}
const std::string& Scene::path() const {
  const SceneData* d = DataOf(handle_);
  return d ? d->path : kEmpty;
}
int Scene::buildIndex() const {
  const SceneData* d = DataOf(handle_);
  return d ? d->buildIndex : -1;
}
bool Scene::isLoaded() const {
  const SceneData* d = DataOf(handle_);
  return d && d->loaded;
}
int Scene::rootCount() const {
  const SceneData* d = DataOf(handle_);
  return d ? static_cast<int>(d->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (const SceneData* d = DataOf(handle_))
    for (Transform* t : d->roots)
      out.push_back(t->gameObject());
  return out;
}

}  // namespace fp
