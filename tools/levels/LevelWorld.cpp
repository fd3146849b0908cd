/*
 * Builds an engine on a virtual clock with a fixed time step, so that a tool can start a scene and
 * advance it frame by frame. The constructor installs the services but loads no scene; Start does
 * that, and Step then runs whole frames.
 */
#include "tools/levels/LevelWorld.h"

#include "app/EngineSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputService.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderWorld.h"
#include "game/GameTypes.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fp::tools {

namespace {
std::string MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "flagpeak-tool-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so pattern then holds the folder's real
  // path.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
}  // namespace

LevelWorld::LevelWorld(LevelWorldOptions options) : options_(std::move(options)), dataDir_(MakeTemporaryFolder()) {
  // The static runs the registration once per process, however many worlds a tool creates.
  static const bool registered = (game::RegisterGameTypes(), true);
  (void)registered;
  EngineConfig config;
  config.contentDir = options_.contentDir;
  config.dataDir = dataDir_;
  config.virtualClock = true;
  config.fixedDt = options_.fixedDt;
  engine_ = std::make_unique<Engine>(config);
  InstallContentServices(*engine_);
  audio::AudioSystem::Install(*engine_, {.device = false, .outFile = {}});
  InstallHeadlessDevices(*engine_, options_.widthPx, options_.heightPx);
  InstallFrameServices(*engine_, false);
}

LevelWorld::~LevelWorld() {
  // Destroyed by hand because members outlive the destructor's body: otherwise the folder would go
  // while the engine still existed.
  engine_.reset();
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool LevelWorld::Start(const std::string& scene) { return engine_->Start(scene); }

void LevelWorld::Step(int frames) {
  // A count of zero or less runs nothing.
  for (int i = 0; i < frames; ++i) engine_->Frame();
}

void LevelWorld::Resize(int widthPx, int heightPx) {
  if (Display* d = engine_->GetService<Display>()) d->SetResolution(widthPx, heightPx, d->fullScreen());
  if (InputService* input = engine_->GetService<InputService>()) input->SetScreenSize(widthPx, heightPx);
  RenderWorld::Current().SetScreenSize(widthPx, heightPx);
}

}  // namespace fp::tools
