/*
 * Forwards static calls to the SceneSystem of whichever context is current at the moment of the
 * call, and keeps no state of its own. The event accessors return references to that system's own
 * actions, so a handler added here belongs to that one context.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace fp {
namespace {
SceneSystem& S() { return Engine::Current().scenes(); }
}  // namespace

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return S().LoadScene(name, mode); }
AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return S().LoadSceneAsync(name, mode);
}
AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) { return S().UnloadSceneAsync(scene); }
AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
  // The name is resolved now, not when the unload is performed. If no loaded scene has it, the
  // look-up gives handle 0, which is refused with a logged error.
  return S().UnloadSceneAsync(S().GetSceneByName(name));
}
Scene SceneManager::GetActiveScene() { return S().activeScene(); }
bool SceneManager::SetActiveScene(Scene scene) { return S().SetActiveScene(scene); }
Scene SceneManager::GetSceneByName(std::string_view name) { return S().GetSceneByName(name); }
bool SceneManager::IsLoadQueued(std::string_view name) { return S().IsLoadQueued(name); }
int SceneManager::sceneCount() { return S().sceneCount(); }
Scene SceneManager::GetSceneAt(int index) { return S().GetSceneAt(index); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList().size()); }
bool SceneManager::IsInBuildList(std::string_view name) { return S().BuildIndexOf(name) >= 0; }
Action<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().sceneLoaded; }
Action<Scene>& SceneManager::sceneUnloaded() { return S().sceneUnloaded; }
Action<Scene, Scene>& SceneManager::activeSceneChanged() { return S().activeSceneChanged; }

}  // namespace fp
