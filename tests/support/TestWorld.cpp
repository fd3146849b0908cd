/*
 * Sets up the log, builds the engine on a virtual clock and drives it frame by frame, so time in a
 * test depends on the frames stepped and not on the machine's speed.
 */
#include "tests/support/TestWorld.h"

namespace fp::test {

TestWorld::TestWorld(WorldOptions options) {
  echoWas_ = true;
  Log::SetStderr(options.echoLog);
  Log::SetMinimumSeverity(LogSeverity::Debug);
  EngineConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  config.virtualClock = true;
  config.fixedDt = options.fixedDt;
  engine_ = std::make_unique<Engine>(config);
}

TestWorld::~TestWorld() {
  // The engine goes first, so anything it logs while shutting down still follows the echo option.
  engine_.reset();
  Log::SetStderr(echoWas_);
}

void TestWorld::AddScene(const std::string& name, SceneSystem::Builder builder) {
  auto list = engine_->scenes().buildList();
  list.push_back({name, ""});
  engine_->scenes().SetBuildList(std::move(list));
  engine_->scenes().RegisterBuilder(name, builder ? std::move(builder) : [](Scene) {});
}

bool TestWorld::Start(const std::string& scene) { return engine_->Start(scene); }

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame();
}

void TestWorld::StepSeconds(double seconds) {
  // Summed frame times can round to just under the target; the slack avoids an extra frame.
  double end = engine_->time().realtimeSinceStartup + seconds - 1e-9;
  while (engine_->time().realtimeSinceStartup < end) engine_->Frame();
}

}  // namespace fp::test
