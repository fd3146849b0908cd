#pragma once
// What the level benchmarks share: an environment override, a data folder of
// their own per run (level records are written at level start), and a context
// with the headless executable's services, in its order. Header-only: every
// .cpp in bench/ is a benchmark program of its own.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fp::bench {

// The variable's value, or `fallback` when it is unset or empty.
inline std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// A fresh folder under the temporary directory, removed with its contents.
struct DataFolder {
  std::string path;
  explicit DataFolder(const std::string& tag) {
    path = (std::filesystem::temp_directory_path() / ("flagpeak-bench-" + tag + "-" + std::to_string(::getpid())))
               .string();
    std::filesystem::create_directories(path);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
};

// Virtual screen, null renderer, offline audio, UI events and animation at 30
// frames per second; `virtualClock` false runs on the wall clock (for what
// background threads do meanwhile).
inline std::unique_ptr<Engine> MakeHeadlessGame(const std::string& contentDir, const std::string& dataDir,
                                                bool virtualClock = true) {
  Log::SetStderr(false);
  game::RegisterGameTypes();
  EngineConfig config;
  config.contentDir = contentDir;
  config.dataDir = dataDir;
  config.virtualClock = virtualClock;
  config.fixedDt = 1.0 / 30.0;
  auto engine = std::make_unique<Engine>(config);
  AssetDatabase::Install(*engine);
  NavigationService::Install(*engine);
  game::RegisterStartupHooks(*engine);
  audio::AudioSystem::Install(*engine, {.device = false, .outFile = {}});
  constexpr int w = HeadlessDisplay::kDefaultWidth, h = HeadlessDisplay::kDefaultHeight;
  engine->AddService(std::make_unique<HeadlessDisplay>(w, h));
  InputService::Install(*engine).SetScreenSize(w, h);
  engine->AddService(std::make_unique<RenderService>(std::make_unique<NullRenderBackend>()));
  RenderWorld::Current().SetScreenSize(w, h);
  EventSystem::Install(*engine);
  AnimationService::Install(*engine);
  return engine;
}

}  // namespace fp::bench
