#include "game/flow/Transition.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Input.h"
#include "game/util/CoroutinesMananger.h"

namespace fp::game {

namespace {

// Per context: cleared when a context ends, so the next one starts without one.
fp::Ref<Transition> g_current;
void ResetCurrent() { g_current.Reset(); }
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add(&ResetCurrent), true);

// The whole change is refused when any name is unknown: loading only some of the
// scenes would leave a level without its HUD, and a cover over a load that never
// happens would never open.
bool AllInBuildList(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (!fp::SceneManager::IsInBuildList(name)) {
      fp::Log::Error("[ERROR] [TRANSITION] Scene \"{}\" is not in the build list: the change to \"{}\" is refused",
                     name, names.front());
      return false;
    }
  return true;
}

fp::Routine SwitchInputLater(bool enable) {
  co_await fp::NextFrame{};
  // One event system per context: the UI's service.
  if (auto* events = fp::Engine::Current().GetService<fp::EventSystem>()) events->SetEnabled(enable);
  Input::SetEnableInput(enable);
}

}  // namespace

Transition* Transition::current() { return g_current.get(); }

void Transition::ChangeTo(const std::string& sceneName, const std::vector<std::string>& otherScenes) {
  std::vector<std::string> names;
  names.reserve(otherScenes.size() + 1);
  names.push_back(sceneName);
  names.insert(names.end(), otherScenes.begin(), otherScenes.end());
  if (!AllInBuildList(names)) return;
  if (Transition* t = current()) {
    SwitchInput(false);
    t->BeginTransitionTo(names);
    return;
  }
  fp::SceneManager::LoadScene(sceneName, fp::LoadSceneMode::Single);
  for (const std::string& other : otherScenes) fp::SceneManager::LoadScene(other, fp::LoadSceneMode::Additive);
}

void Transition::ChangeTo(fp::Scene scene, const std::vector<fp::Scene>& otherScenes) {
  std::vector<std::string> others;
  others.reserve(otherScenes.size());
  for (const fp::Scene& s : otherScenes) others.push_back(s.name());
  ChangeTo(scene.name(), others);
}

void Transition::Reload() {
  fp::Tweens::KillAll();
  std::vector<std::string> names{fp::SceneManager::GetActiveScene().name()};
  if (!AllInBuildList(names)) return;
  if (Transition* t = current()) {
    SwitchInput(false);
    t->reload = true;
    t->BeginTransitionTo(names);
    return;
  }
  CoroutinesMananger::Start(ReloadScenes(std::move(names)));
}

void Transition::SwitchInput(bool enable) { CoroutinesMananger::Start(SwitchInputLater(enable)); }

fp::Routine Transition::ReloadScenes(std::vector<std::string> sceneNames) {
  if (sceneNames.empty()) co_return;
  const bool several = fp::SceneManager::sceneCount() != 1;
  if (several)
    for (const std::string& name : sceneNames) co_await fp::SceneManager::UnloadSceneAsync(name);
  co_await fp::SceneManager::LoadSceneAsync(sceneNames.front(), fp::LoadSceneMode::Single);
  for (size_t i = 1; i < sceneNames.size(); ++i)
    co_await fp::SceneManager::LoadSceneAsync(sceneNames[i], fp::LoadSceneMode::Additive);
  if (several) fp::SceneManager::SetActiveScene(fp::SceneManager::GetSceneByName(sceneNames.front()));
}

void Transition::OnEnable() {
  ready_ = StartCoroutine(BecomeReady());
}

fp::Routine Transition::BecomeReady() {
  co_await fp::WaitForSeconds{kReadyDelay};
  ready_ = {};
  g_current = this;
  if (!hooked_) {
    fp::SceneManager::sceneLoaded().Add(this, &Transition::OnSceneLoaded);
    hooked_ = true;
  }
}

void Transition::OnDisable() {
  // Disabling does not stop a behaviour's routines: a transition switched off
  // before it was ready must not become current later.
  if (ready_) {
    StopCoroutine(ready_);
    ready_ = {};
  }
  if (g_current.get() == this) g_current.Reset();
  if (hooked_) {
    fp::SceneManager::sceneLoaded().Remove(this, &Transition::OnSceneLoaded);
    hooked_ = false;
  }
}

void Transition::OnSceneLoaded(fp::Scene, fp::LoadSceneMode) {
  fp::Time::SetTimeScale(1.0f);
  fp::Tweens::KillAll();
  SwitchInput(true);
  EndTransition();
}

}  // namespace fp::game
