#pragma once
// The context: one object that owns all engine state (objects, scenes, clock,
// routines, services). The static facades (Time, SceneManager, Application, ...)
// read the current context; a test makes one, runs frames and destroys it, and
// nothing of it survives into the next. Only one context is current at a time.

#include "engine/core/Application.h"
#include "engine/core/EngineService.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp {

struct EngineConfig {
  std::string contentDir;  // holds BuildSettings.json; empty: no build list (tests add one)
  std::string dataDir;     // persistent data folder; empty: none (no log file)
  bool virtualClock = true;
  double fixedDt = 1.0 / 30.0;  // virtual frame step
  bool logToFile = false;       // a fresh <dataDir>/flagpeak.log for this run, earlier runs' kept beside it
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};

class Engine {
public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();  // throws InvalidOperationError when there is none
  static Engine* CurrentOrNull() { return current_; }

  const EngineConfig& config() const { return config_; }
  ObjectRegistry& registry() { return registry_; }
  TimeState& time() { return time_; }
  Clock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock);
  // Seconds of the context's clock since it started, read now.
  double realtimeNow() const { return clock_->Now() - startClock_; }
  RoutineScheduler& routines() { return routines_; }
  SceneSystem& scenes() { return scenes_; }
  Lifecycle& lifecycle() { return lifecycle_; }
  StartupHooks& startup() { return startup_; }
  ApplicationState& app() { return app_; }

  // Services run at their frame steps in registration order; the context owns them.
  // A service added during a step (installed on first use) joins that same walk.
  template <class T>
  T* AddService(std::unique_ptr<T> service) {
    T* raw = service.get();
    services_.push_back(std::move(service));
    return raw;
  }
  template <class T>
  T* GetService() const {
    for (auto& s : services_)
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs the before-load hooks, loads `firstScene` (the build list's first when
  // empty), then the after-load hooks. False when the scene was refused or its
  // file was rejected.
  bool Start(std::string_view firstScene = {});
  // One frame, in the order of EngineService.h.
  void Frame();
  // Frames until Application::Quit or `maxFrames` (<= 0: no limit). With the real
  // clock, frames are paced to the target frame rate. Returns frames run.
  int Run(int maxFrames = 0);
  bool inFrame() const { return inFrame_; }
  // Quit notifications, services' shutdown, scenes unloaded, leaks reported.
  // The destructor calls it when it has not run.
  void Shutdown();

private:
  void BeginFrameTime();
  void RunFixedSteps();

  EngineConfig config_;
  ObjectRegistry registry_;
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  ApplicationState app_;
  StartupHooks startup_;
  Lifecycle lifecycle_;
  SceneSystem scenes_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineService>> services_;
  double startClock_ = 0;
  double lastClock_ = 0;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
  static inline Engine* current_ = nullptr;
};

// Process-wide resets for the game's own static state (caches, singletons' slots),
// run whenever a context is destroyed so the next one starts clean.
class StaticResets {
public:
  static void Add(void (*reset)());
  static void RunAll();
};

}  // namespace fp
