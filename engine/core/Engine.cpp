/*
 * Sets up a context, drives its frames and takes it down again. Run repeats Frame until a quit or
 * the frame limit, and Frame sets the frame's times first, then calls the services, the lifecycle,
 * the routines and the scene queue in a fixed order. An exception from a service's step is logged
 * and the frame goes on. The constructor makes the context current and the destructor puts the
 * earlier one back, so nested contexts must be destroyed in reverse order of creation.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace fp {

namespace {
template <class F>
void GuardService(EngineService& s, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("[ERROR] [ENGINE] Exception in service {} at {}: {}", s.serviceName(), step, e.what());
  } catch (...) {
    Log::Error("[ERROR] [ENGINE] Unknown exception in service {} at {}", s.serviceName(), step);
  }
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.virtualClock ? std::unique_ptr<Clock>(new VirtualClock(config_.fixedDt))
                                  : std::unique_ptr<Clock>(new RealClock())),
      lifecycle_(*this),
      scenes_(*this),
      routines_(*this) {
  // Kept so that the destructor can restore it. The members are already built at this point, so a
  // member constructor that asked for the current context would get the older one, or none.
  previous_ = current_;
  current_ = this;
  startClock_ = lastClock_ = clock_->Now();
  app_.platform = config_.platform;
  app_.productName = BuildProductName();
  app_.persistentDataPath = config_.dataDir;
  app_.contentPath = config_.contentDir;
  if (config_.logToFile && !config_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    // The first line marks the run; the time stamps of the lines after it say when.
    Log::OpenFile(config_.dataDir + "/flagpeak.log", fmt::format("{} started (process {})", app_.productName, getpid()));
  }
  if (!config_.contentDir.empty()) scenes_.LoadBuildSettings(config_.contentDir);
}

Engine::~Engine() {
  Shutdown();
  if (config_.logToFile) Log::CloseFile();
  // Routines hold frames whose locals may name objects: end them before the registry.
  current_ = previous_;
  // The earlier context, or none, is current by now, so a reset that asks for the current context
  // does not reach the one being destroyed.
  StaticResets::RunAll();
}

Engine& Engine::Current() {
  if (!current_) throw InvalidOperationError("No engine context is running");
  return *current_;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
  clock_ = std::move(clock);
  // Both marks move to the new clock; otherwise the next delta would be the gap between two
  // unrelated clocks. realtimeSinceStartup counts from zero again, while time and frameCount run
  // on.
  startClock_ = lastClock_ = clock_->Now();
}

bool Engine::Start(std::string_view firstScene) {
  app_.isPlaying = true;
  startup_.Run(StartupPhase::BeforeFirstSceneLoad);
  std::string name(firstScene);
  if (name.empty()) {
    if (scenes_.buildList().empty()) {
      Log::Error("[ERROR] [SCENE] The build list is empty: there is no first scene to load");
      return false;
    }
    name = scenes_.buildList().front().name;
  }
  if (!scenes_.LoadScene(name, LoadSceneMode::Single)) return false;
  // Works the queue off at once instead of waiting for a frame. The after-load hooks run even when
  // the load failed; only the return value tells the caller.
  scenes_.ProcessQueue();
  startup_.Run(StartupPhase::AfterFirstSceneLoad);
  return !scenes_.lastLoadFailed();
}

void Engine::BeginFrameTime() {
  clock_->BeginFrame();
  double now = clock_->Now();
  double raw = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  time_.frameCount++;
  time_.unscaledDeltaTime = raw;
  time_.unscaledTime += raw;
  time_.realtimeSinceStartup = now - startClock_;
  // The cap comes before the scale: with a maximum of 0.1 and a timeScale of 2, a 0.5 s hitch
  // gives 0.2, while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(raw, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
  // The remainder carries over to the next frame. With a step of 0.02, a 0.05 frame runs two steps
  // and leaves 0.01; the next 0.05 makes 0.06 and runs three. The 1e-9 keeps rounding from losing
  // that third step.
  fixedAccumulator_ += time_.deltaTime;
  const double dt = time_.fixedDeltaTime;
  // deltaTime is capped, so this runs at most maximumDeltaTime / fixedDeltaTime steps.
  while (fixedAccumulator_ + 1e-9 >= dt) {
    fixedAccumulator_ -= dt;
    // A behaviour joins the FixedUpdate list only after its Start, so flushing here lets one
    // enabled by the previous step take part in this one.
    lifecycle_.FlushStarts();
    time_.inFixedStep = true;
    time_.fixedTime += dt;
    lifecycle_.Run(Phase::FixedUpdate);
    for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "fixed step", [&] { services_[i]->OnFixedStep(static_cast<float>(dt)); });
    time_.inFixedStep = false;
  }
}

void Engine::Frame() {
  inFrame_ = true;
  BeginFrameTime();
  // Walked by index with the size read each time, here and in the other service loops, because a
  // service added during the step can reallocate the vector.
  for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "platform events", [&] { services_[i]->OnPlatformEvents(); });
  RunFixedSteps();
  for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "UI events", [&] { services_[i]->OnUIEvents(); });
  // Catches what the platform, fixed and UI steps enabled, so it starts before this Update. A
  // behaviour first enabled during Update waits for the next frame's flush.
  lifecycle_.FlushStarts();
  lifecycle_.Run(Phase::Update);
  routines_.Resume(false);
  scenes_.ProcessQueue();
  for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "async completions", [&] { services_[i]->OnAsyncCompletions(); });
  lifecycle_.Run(Phase::LateUpdate);
  for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "render", [&] { services_[i]->OnRender(); });
  routines_.Resume(true);
  for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "frame end", [&] { services_[i]->OnFrameEnd(); });
  lifecycle_.ProcessDestroys();
  inFrame_ = false;
}

int Engine::Run(int maxFrames) {
  int frames = 0;
  while (!app_.quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
    double frameStart = clock_->Now();
    Frame();
    ++frames;
    if (!clock_->isVirtual() && time_.targetFrameRate > 0) {
      double budget = 1.0 / time_.targetFrameRate;
      // Measured from this frame's own start: at 60 frames a second the budget is 16.7 ms, so 10
      // ms of work sleeps 6.7 ms. An overrun is not made up by later frames.
      double left = budget - (clock_->Now() - frameStart);
      if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
  return frames;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before any callback, so a quit handler or service that calls Shutdown again returns at
  // once.
  shutDown_ = true;
  if (app_.isPlaying) {
    lifecycle_.BroadcastQuit();
    try {
      app_.quitting.Invoke();
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [ENGINE] Exception in a quitting handler: {}", e.what());
    }
  }
  // Scenes go first, while every service still runs: their objects' OnDisable and
  // OnDestroy may save, load a resource or stop a sound, and a resource loaded
  // after the asset service has shut down would only be reported as a leak.
  scenes_.UnloadAll();
  for (size_t i = 0; i < services_.size(); ++i) GuardService(*services_[i], "shutdown", [&] { services_[i]->OnShutdown(); });
  // In-memory objects flagged to live until the end are released, not reported.
  std::vector<Object*> keepers;
  registry_.ForEach([&](Object* o) {
    if (!dynamic_cast<GameObject*>(o) && !dynamic_cast<Component*>(o) &&
        HasFlag(o->hideFlags(), HideFlags::DontUnloadUnusedAsset))
      keepers.push_back(o);
  });
  // Destroyed from a list gathered beforehand, because DestroyNow unlinks objects from the
  // registry that ForEach is walking.
  for (Object* o : keepers) lifecycle_.DestroyNow(o);
  lifecycle_.ProcessDestroys();
  services_.clear();
  app_.isPlaying = false;
  registry_.ReportAndReleaseLeaks();
}

// ---- StaticResets --------------------------------------------------------------

namespace {
std::mutex g_resetMutex;
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace

void StaticResets::Add(void (*reset)()) {
  std::lock_guard lock(g_resetMutex);
  auto& list = Resets();
  if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void StaticResets::RunAll() {
  std::vector<void (*)()> list;
  {
    std::lock_guard lock(g_resetMutex);
    list = Resets();
  }
  // Called on a copy with the mutex released, so a reset may call Add without deadlocking; what it
  // adds runs at the next RunAll.
  for (auto f : list) f();
}

}  // namespace fp
