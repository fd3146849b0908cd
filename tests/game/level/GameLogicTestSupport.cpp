/*
 * Builds a small level in code and plays it frame by frame. The LevelWorld constructor sets up the
 * services, registers BuildLevel under the scene names unless the content files supply the levels,
 * prepares the settings, then starts the chosen scene and runs its first frame. Pointer input
 * passes through one pending frame, next_: Finger and Touches fill it and step the world, and the
 * source given to the input module takes it and leaves an empty one. Events that reach the props
 * are kept in LogicTestEvents, scene loads in loads_.
 */
#include "tests/game/level/GameLogicTestSupport.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"
#include "game/progress/ProgressTypes.h"

namespace fp::game::logic_test {

namespace {

std::string DataDir() {
  const char* dir = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(dir ? dir : "tests/data") + "/level";
}

// A walkable, solid box: navigation geometry and a collider of the same size.
fp::GameObject* Slab(const char* name, fp::Transform* parent, fp::Vector3 position, fp::Vector3 size, int area = 0) {
  fp::GameObject* go = fp::GameObject::CreateChild(name, parent);
  go->transform()->SetLocalPosition(position);
  go->AddComponent<fp::NavMeshSourceTag>()->SetArea(area);
  auto* nav = go->AddComponent<fp::NavBox>();
  auto* box = go->AddComponent<fp::BoxCollider>();
  // Area 0 hangs the box below the object's origin, so that the position given is the middle of
  // the walkable top: with height 0.2 the centre is at y -0.1 and the box spans -0.2 to 0. Other
  // areas are centred on the origin.
  const fp::Vector3 center = area == 0 ? fp::Vector3(0, -size.y / 2, 0) : fp::Vector3(0);
  nav->SetCenter(center);
  nav->SetSize(size);
  box->SetCenter(center);
  box->SetSize(size);
  return go;
}

template <class Handler = void>
fp::GameObject* Prop(const char* name, fp::Vector3 position, int layer) {
  fp::GameObject* go = fp::GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(position);
  go->AddComponent<fp::BoxCollider>();
  if constexpr (!std::is_void_v<Handler>) go->AddComponent<Handler>();
  return go;
}

fp::GameObject* MakeHero(const std::string& name, fp::Vector3 position, fp::Transform* parent) {
  fp::GameObject* go = parent ? fp::GameObject::CreateChild(name, parent) : fp::GameObject::Create(name);
  go->SetTag("Player");
  go->transform()->SetPosition(position);
  auto* agent = go->AddComponent<fp::NavMeshAgent>();
  fp::GameObject* sprite = fp::GameObject::CreateChild("Sprite", go->transform());
  auto* animator = sprite->AddComponent<fp::Animator>();
  fp::GameObject* marks = fp::GameObject::CreateChild("Question Marks", go->transform());
  auto* emitter = marks->AddComponent<fp::ParticleEmitter>();
  emitter->m_PlayOnAwake = false;
  emitter->m_RateOverTime = 0;
  auto* hero = go->AddComponent<Hero>();
  hero->m_Agent = agent;
  hero->m_Animator = animator;
  hero->m_QuestionMarks = emitter;
  return go;
}

void BuildLevel(const LevelDesc& desc) {
  fp::GameObject* level = fp::GameObject::Create("Level");
  auto* logic = level->AddComponent<GameLogic>();
  // Floor z -5..5 and island z 11..15: the stored bounds of both.
  if (desc.storedBounds) logic->bounds = fp::Bounds({0, -0.1f, 5}, {10, 0.2f, 20});
  logic->m_RegisterCheckpointOnDisable = desc.checkpointOnDisable;
  Slab("Floor", level->transform(), {0, 0, 0}, {10, 0.2f, 10});
  Slab("Island", level->transform(), LevelWorld::kIslandPoint, {4, 0.2f, 4});

  fp::GameObject* cam = fp::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPositionAndRotation({0, 10, -8}, fp::math::Euler(50, 0, 0));
  cam->AddComponent<fp::Camera>();

  Prop("Overhang", LevelWorld::kOverhangCenter, 5);
  Prop<LogicTestClickable>("Clickable", {-3, 0.5f, 3}, 5);
  Prop<LogicTestDraggable>("Draggable", {3, 0.5f, -3}, 0);

  fp::Transform* parent = nullptr;
  if (desc.heroesUnderParent) parent = fp::GameObject::Create("Heroes")->transform();
  // Hero i stands at x = 2 * i, so hero 2 is at x 4 and a fourth would be at x 6, past the floor's
  // edge at x 5. The name with its index is what LevelWorld::hero looks up.
  for (int i = 0; i < desc.heroes; ++i)
    MakeHero("Hero " + std::to_string(i), LevelWorld::kHeroStart + fp::Vector3(2.0f * float(i), 0, 0), parent);

  if (desc.introSeconds > 0) {
    auto* intro = fp::GameObject::Create("Intro")->AddComponent<fp::PlayableDirector>();
    intro->SetDuration(desc.introSeconds);
    logic->m_IntroDirector = intro;
  }
}

// The HUD template: a camera canvas with the full-screen input filter.
fp::GameObject* BuildHudTemplate(fp::Engine& engine) {
  fp::Scene store = engine.scenes().CreateDormantScene("Logic Test Templates");
  // While fill is alive, new objects go into the dormant scene instead of a running level, so the
  // whole HUD has to be built before this function returns.
  fp::SceneSystem::FillScope fill(engine.scenes(), store);
  fp::GameObject* hud = fp::GameObject::Create("HUD");
  hud->AddComponent<fp::RectTransform>();
  auto* canvas = hud->AddComponent<fp::Canvas>();
  canvas->SetRenderMode(fp::RenderMode::ScreenSpaceCamera);
  hud->AddComponent<fp::GraphicRaycaster>();
  fp::GameObject* filter = fp::GameObject::CreateChild("Input Filter", hud->transform());
  filter->SetTag(GameLogic::kInputFilterTag);
  auto* rt = filter->AddComponent<fp::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  filter->AddComponent<fp::ui::Image>();
  // An authored entry that the controller must replace.
  filter->AddComponent<fp::EventTrigger>()->AddEntry(fp::EventTriggerType::PointerEnter);
  return hud;
}

}  // namespace

void LogicTestEvents::Note(const char* what, const fp::PointerEventData& e) {
  events.emplace_back(what);
  lastWorldPosition = e.pointerCurrentRaycast.worldPosition;
  lastHitObject = e.pointerCurrentRaycast.gameObject;
}

LevelWorld::LevelWorld(LevelDesc desc, std::function<void(GameConstants&)> tweak, const std::string& scene) {
  RegisterGameTypes();
  fp::test::WorldOptions options;
  options.contentDir = DataDir();
  options.dataDir = data_.path();
  world_ = std::make_unique<fp::test::TestWorld>(options);
  fp::Engine& engine = world_->engine();
  fp::AssetDatabase::Install(engine);
  fp::NavigationService::Install(engine);
  fp::PhysicsWorld::Install(engine);
  fp::InputService::Install(engine);
  next_.mousePresent = false;
  if (desc.eventSystem)
    fp::EventSystem::Install(engine).inputModule().SetSource([this] {
      // Hands the pending input over once. The replacement has no touches and no mouse, so a
      // finger not sent again is absent from the next frame rather than held down.
      fp::PointerFrame f = next_;
      next_ = fp::PointerFrame{};
      next_.mousePresent = false;
      return f;
    });
  RegisterProgressStartupHooks(engine);
  // desc is captured by value because the builders also run on later loads, when the constructor's
  // parameter is gone.
  if (!desc.fromContent)
    for (const char* name : {"L01", "L02", "Lone"})
      engine.scenes().RegisterBuilder(name, [desc](fp::Scene) { BuildLevel(desc); });
  // Added before Start so that the load of the opening scene is recorded too.
  fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
      [this](fp::Scene s, fp::LoadSceneMode) { loads_.push_back({s.name(), now()}); }));

  GameConstants* constants = GameConstants::Instance();
  // The HUD is assigned before tweak runs, so a test can replace it, and both happen before Start,
  // so the level begins with the final settings.
  if (!desc.fromContent) constants->HUD = BuildHudTemplate(engine);
  if (tweak) tweak(*constants);
  world_->Start(scene);
  world_->Step();  // the level's first frame: the controller's level start
}

// The world's callbacks capture this and use next_ and loads_. Members are destroyed in reverse
// order of declaration, which would take those two away before world_, so the world is torn down
// here first.
LevelWorld::~LevelWorld() { world_.reset(); }

GameLogic* LevelWorld::logic() const { return fp::FindObjectOfType<GameLogic>(); }

Hero* LevelWorld::hero(int index) const {
  fp::GameObject* go = fp::GameObject::Find("Hero " + std::to_string(index));
  return go ? go->GetComponent<Hero>() : nullptr;
}

fp::Camera* LevelWorld::camera() const { return fp::Camera::main(); }
GameConstants* LevelWorld::settings() const { return GameConstants::Instance(); }

// Roots are matched by prefix, so an instance whose name carries a suffix after HUD is found as
// well; the first match wins.
fp::GameObject* LevelWorld::hud() const {
  for (fp::GameObject* root : fp::SceneManager::GetActiveScene().GetRootGameObjects())
    if (root->name().rfind("HUD", 0) == 0) return root;
  return nullptr;
}

double LevelWorld::now() const { return world_->engine().time().realtimeSinceStartup; }

fp::Vector2 LevelWorld::ScreenOf(const fp::Vector3& world) const {
  const fp::Vector3 p = camera()->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void LevelWorld::Finger(int id, fp::Vector2 position, fp::TouchPhase phase) {
  fp::Touch t;
  t.fingerId = id;
  t.position = position;
  t.phase = phase;
  next_.touches = {t};
  world_->Step();
}

void LevelWorld::Touches(std::vector<fp::Touch> touches) {
  next_.touches = std::move(touches);
  world_->Step();
}

void LevelWorld::Tap(fp::Vector2 screen, int finger) {
  Finger(finger, screen, fp::TouchPhase::Began);
  Finger(finger, screen, fp::TouchPhase::Ended);
}

// Takes steps + 2 frames. Six steps from x 0 to x 60 press at 0, move to 10, 20 and so on up to
// 60, then release at 60; with steps 0 the loop is skipped and nothing is divided by zero.
void LevelWorld::Drag(fp::Vector2 from, fp::Vector2 to, int steps) {
  Finger(0, from, fp::TouchPhase::Began);
  for (int i = 1; i <= steps; ++i) Finger(0, from + (to - from) * (float(i) / float(steps)), fp::TouchPhase::Moved);
  Finger(0, to, fp::TouchPhase::Ended);
}

// The condition is tested before the clock, so one that already holds costs no frame and one met
// by the last step still counts. A maxSeconds of 0 tests it once without stepping.
bool LevelWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = now() + maxSeconds;
  while (!done()) {
    if (now() >= end) return false;
    world_->Step();
  }
  return true;
}

}  // namespace fp::game::logic_test
