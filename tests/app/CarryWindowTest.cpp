// The game in a real window (SDL's offscreen video driver: real GL, no display),
// wired as the executable wires a windowed run, fed mouse events through SDL's own
// queue: a drag carries the crate of the game's level L09 onto its pressure plate,
// and the door that plate drives opens.

#include "app/EngineSetup.h"
#include "app/RenderBridge.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WindowService.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "game/GameTypes.h"
#include "game/level/Box.h"
#include "game/level/Door.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"
#include "game/level/PressurePlate.h"
#include "tests/app/RunFlagpeak.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fp::test {
namespace {

std::string GameContent() {
  return (std::filesystem::path(TestDataFolder()) / ".." / ".." / "content").lexically_normal().string();
}

// Mesa keeps allocations in its globals for the process's life and SDL unloads
// it when video stops; keeping the driver mapped lets the leak checker see them.
void PinGlDriver() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find("_dri.so") != std::string::npos)
      dlopen(line.substr(path).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

struct Scratch {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flagpeak-carry-window-" + std::to_string(::getpid()));
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

class WindowedGame {
public:
  explicit WindowedGame(const std::string& dataDir) : world_(Options(dataDir)) {
    Engine& engine = world_.engine();
    InstallContentServices(engine);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions wo;
    wo.vsync = false;
    std::string error;
    std::unique_ptr<WindowService> opened = WindowService::Open(wo, &error);
    if (!opened) {
      error_ = error;
      return;
    }
    PinGlDriver();
    audio::AudioSystem::Install(engine, {.device = false, .outFile = {}});
    window_ = engine.AddService(std::move(opened));
    ApplyDeviceInfo(engine.app());
    InputOptions io;
    InputService& input = InputService::Install(engine, io);
    window_->AddEventHandler([&input](const SDL_Event& e) { input.Enqueue(e); });
    bridge_.render = engine.AddService(std::make_unique<RenderService>(CreateGLRenderBackend()));
    bridge_.render->SetDrawsAtRenderStep(false);
    window_->SetFrameRenderer(&bridge_);
    InstallFrameServices(engine, false);
  }
  const std::string& error() const { return error_; }
  TestWorld& world() { return world_; }
  WindowService* window() { return window_; }

  // A world point as SDL's mouse sees it: window points from the top left.
  SDL_Point PointOf(const Vector2& screenPx) const {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window_->sdlWindowId()), &pw, &ph);
    return {int(screenPx.x + 0.5f), ph - 1 - int(screenPx.y + 0.5f)};
  }
  void Mouse(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window_->sdlWindowId();
      e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
      e.motion.x = at.x;
      e.motion.y = at.y;
    } else {
      held_ = type == SDL_MOUSEBUTTONDOWN;
      e.button.windowID = window_->sdlWindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = held_ ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = at.x;
      e.button.y = at.y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) world_.Step();
    return done();
  }

private:
  static WorldOptions Options(const std::string& dataDir) {
    game::RegisterGameTypes();
    WorldOptions o;
    o.contentDir = GameContent();
    o.dataDir = dataDir;
    return o;
  }
  RenderBridge bridge_;  // outlives the engine: the window releases GL objects at shutdown
  TestWorld world_;
  WindowService* window_ = nullptr;
  std::string error_;
  bool held_ = false;
};

TEST(CarryInAWindow, AMouseDragCarriesTheCrateOntoThePlateAndTheDoorItDrivesOpens) {
  Scratch scratch;
  WindowedGame game(scratch.dir.string());
  ASSERT_EQ(game.error(), "");
  ASSERT_TRUE(game.world().Start("L09"));
  game.world().Step(30);  // the level's start, the camera fitted to the window

  auto boxes = FindObjectsOfType<game::Box>();
  auto plates = FindObjectsOfType<game::PressurePlate>();
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(plates.size(), 1u);
  game::Box* crate = boxes.front();
  game::PressurePlate* plate = plates.front();
  ASSERT_FALSE(plate->doors.empty());
  game::Door* door = plate->doors.front().get();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->isLocked());
  game::Hero* hero = FindObjectOfType<game::GameLogic>()->GetHero();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto screenOf = [&](const Vector3& p) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    return Vector2(s.x, s.y);
  };

  // The crate hovers over the ground under the finger raised by the finger
  // offset: aim the finger that much below the plate.
  const Vector2 from = screenOf(crate->transform()->position());
  const Vector2 to = screenOf(plate->transform()->position()) - game::GameConstants::Instance()->FingerOffset();
  game.Mouse(SDL_MOUSEMOTION, game.PointOf(from));
  game.world().Step();
  game.Mouse(SDL_MOUSEBUTTONDOWN, game.PointOf(from));
  game.world().Step();
  EXPECT_TRUE(crate->isHolding()) << "the press picked the crate up";
  constexpr int kMoves = 24;
  for (int i = 1; i <= kMoves; ++i) {
    game.Mouse(SDL_MOUSEMOTION, game.PointOf(from + (to - from) * (float(i) / kMoves)));
    game.world().Step();
  }
  const Vector3 platePos = plate->transform()->position();
  // Let go once it has settled over the plate: let go while still gliding, it
  // would keep that speed and land beside it.
  auto overPlate = [&] {
    const Vector3 p = crate->transform()->position();
    return glm::length(Vector2(p.x - platePos.x, p.z - platePos.z)) < 0.02f &&
           glm::length(crate->carryVelocity()) < 0.05f;
  };
  ASSERT_TRUE(game.StepUntil(overPlate, 120)) << "carried over the plate";
  EXPECT_TRUE(crate->isHolding());
  EXPECT_TRUE(door->isLocked()) << "held in the air, the crate presses nothing";

  game.Mouse(SDL_MOUSEBUTTONUP, game.PointOf(to));
  game.world().Step();
  EXPECT_FALSE(crate->isHolding());
  ASSERT_TRUE(game.StepUntil([&] { return !door->isLocked(); }, 90)) << "the plate pressed and opened its door";
  EXPECT_TRUE(plate->isPressed());
  EXPECT_TRUE(crate->isGrounded());
  const Vector3 rest = crate->transform()->position();
  EXPECT_LT(glm::length(Vector2(rest.x - platePos.x, rest.z - platePos.z)), 0.1f) << "landed on the plate";
  const NavMeshAgent* agent = hero->m_Agent.get();
  EXPECT_FALSE(agent->isActiveAndEnabled() && agent->hasPath()) << "the drop's click did not walk the hero";
}

}  // namespace
}  // namespace fp::test
