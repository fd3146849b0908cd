#pragma once
// The headless test world: a fresh engine context on the virtual clock with the
// log captured. Build objects in code or load a scene, step frames, assert on the
// log. Nothing survives into the next test.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace fp::test {

struct WorldOptions {
  double fixedDt = 1.0 / 30.0;
  std::string contentDir;  // empty: scenes come from AddScene
  std::string dataDir;
  bool echoLog = false;    // also print the log to stderr
};

class TestWorld {
public:
  explicit TestWorld(WorldOptions options = {});
  ~TestWorld();

  Engine& engine() { return *engine_; }
  LogCapture& log() { return log_; }
  TimeState& time() { return engine_->time(); }

  // Adds a scene to the build list, filled by `builder` when it loads.
  void AddScene(const std::string& name, SceneSystem::Builder builder = {});
  // Runs the start-up hooks and loads the scene (the first added when empty).
  bool Start(const std::string& scene = {});
  void Step(int frames = 1);
  // Steps until at least `seconds` of real (virtual-clock) time have passed.
  void StepSeconds(double seconds);

  // A new active game object with one component of type T.
  template <class T>
  T* Spawn(std::string name = "Object") {
    GameObject* go = GameObject::Create(std::move(name));
    return go->AddComponent<T>();
  }

private:
  LogCapture log_;
  bool echoWas_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace fp::test
