/*
 * Builds a small playable level in code for the hero tests: engine services, a camera, floors with
 * a navigation mesh, and a fully wired hero. The constructor must run first, as it registers the
 * level types and installs navigation and audio before the scene starts. Floors are then added and
 * Build turns them into a mesh, and it can be called again after floors change. SpawnHero
 * assembles the hero and stores his parts in members that the tests read, while stepping the world
 * drives everything. The remaining helpers make sounds, count them and wait for a condition.
 */
#include "tests/game/level/HeroWorld.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelTypes.h"

namespace fp::game::test {

namespace {

// Marked so that a sweep for unused assets leaves it alone, because the plain pointer returned
// here keeps nothing alive.
template <class T>
T* MakeAsset(const std::string& name) {
  T* t = fp::Asset::CreateInstance<T>();
  t->SetName(name);
  t->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  return t;
}

fp::AnimatorControllerParameter Param(const std::string& name, fp::AnimatorControllerParameterType type) {
  fp::AnimatorControllerParameter p;
  p.name = name;
  p.type = type;
  return p;
}

}  // namespace

void AddTriggerBox(fp::GameObject* go, const fp::Vector3& size) {
  auto* box = go->AddComponent<fp::BoxCollider>();
  box->SetSize(size);
  // Raised by half its height, so the box stands on the object's origin: a height of 2 reaches
  // from 0 to 2.
  box->SetCenter({0, size.y / 2, 0});
  box->SetIsTrigger(true);
}

HeroWorld::HeroWorld(float cameraHeading) {
  RegisterLevelTypes();
  fp::NavigationService::Install(world_.engine());
  auto* settings = MakeAsset<fp::NavigationSettings>("Navigation Settings");
  auto areas = fp::NavigationSettings::DefaultAreas();
  // Added after the defaults, so the built-in areas keep their places in the list.
  areas.push_back({"Doorway", 1.0f});
  settings->SetAreas(areas);
  fp::NavigationService::Current().UseSettings(settings);
  fp::audio::AudioSystem::Install(world_.engine());
  world_.AddScene("Level");
  world_.Start("Level");

  constants = MakeAsset<GameConstants>("Game Constants");
  constants->NavMeshDoorAreaId = kDoorwayArea;

  fp::GameObject* cam = fp::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Turned only about the vertical axis, so the camera looks level and its heading alone defines
  // the frame for speeds and facing.
  cam->transform()->SetPositionAndRotation({0, 5, -10}, fp::math::Euler(0, cameraHeading, 0));
  camera = cam->AddComponent<fp::Camera>();
}

fp::GameObject* HeroWorld::Floor(const std::string& name, const fp::Vector3& center, const fp::Vector3& size,
                                 float top) {
  fp::GameObject* go = fp::GameObject::Create(name);
  // The position is the centre of the box, so it is lowered by half the thickness to bring the
  // walking surface to the requested height: with top 0 and a thickness of 0.2 the centre sits at
  // -0.1.
  go->transform()->SetPosition({center.x, top - size.y / 2, center.z});
  go->AddComponent<fp::NavBox>()->SetSize(size);
  go->AddComponent<fp::NavMeshSourceTag>();
  go->AddComponent<fp::BoxCollider>()->SetSize(size);
  return go;
}

// The first call creates the mesh data and registers it. Later calls update that same data, so a
// hero already walking is affected by the change. Sources are collected afresh each time, which is
// how an added floor or a disabled tag takes effect.
void HeroWorld::Build() {
  if (!data) {
    data = fp::NavMeshData::Create();
    fp::NavMesh::AddNavMeshData(data);
  }
  std::vector<fp::NavMeshBuildSource> sources;
  fp::NavMeshSourceTag::Collect(sources);
  // Floors have to lie within this box around x = 6 to become walkable, and a point such as (60,
  // 0, 60) is well outside it.
  fp::NavMeshBuilder::UpdateNavMeshData(data, {}, sources, fp::Bounds({6, 0, 0}, {30, 6, 14}));
}

Hero* HeroWorld::SpawnHero(const fp::Vector3& at, const std::function<void(Hero&)>& configure) {
  fp::GameObject* go = fp::GameObject::Create("Hero");
  // Kept inactive until all references are set and the caller's changes are made, so the
  // components do not come alive half wired. The caller's function runs after the defaults and can
  // therefore override them.
  go->SetActive(false);
  go->transform()->SetPosition(at);

  agent = go->AddComponent<fp::NavMeshAgent>();
  agent->SetStoppingDistance(0.05f);
  // Starts switched off. An accepted Move enables it, and tests read this flag to tell whether a
  // walk began.
  agent->SetEnabled(false);
  go->AddComponent<fp::Rigidbody>()->SetIsKinematic(true);
  auto* capsule = go->AddComponent<fp::CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  capsule->SetRadius(0.3f);
  capsule->SetHeight(2.0f);
  go->AddComponent<Grounded>();

  fp::GameObject* spriteGo = fp::GameObject::CreateChild("Sprite", go->transform());
  sprite = spriteGo->transform();
  sprite->SetLocalScale({-1, 1, 1});
  animator = spriteGo->AddComponent<fp::Animator>();
  animator->SetController(HeroController());
  events = spriteGo->AddComponent<HeroAnimationsEvents>();

  fp::GameObject* marksGo = fp::GameObject::CreateChild("Question Marks", go->transform());
  questionMarks = marksGo->AddComponent<fp::ParticleEmitter>();
  questionMarks->m_PlayOnAwake = false;
  questionMarks->m_RateOverTime = 0;
  // With no emission over time and a life of 100 s, the particle count equals the number of marks
  // asked for so far.
  questionMarks->m_StartLifetime = {100, 100};

  keyProp = fp::GameObject::CreateChild("Key Prop", go->transform());

  hero = go->AddComponent<Hero>();
  hero->m_Agent = agent;
  hero->m_Animator = animator;
  hero->m_Events = events;
  hero->m_QuestionMarks = questionMarks;
  hero->m_KeyProp = keyProp;
  if (configure) configure(*hero);
  go->SetActive(true);
  return hero;
}

// Makes a mono clip of constant level. The sample count is the length times the mix rate, rounded
// down.
fp::audio::AudioClip* HeroWorld::Clip(const std::string& name, float seconds) {
  std::vector<float> samples(size_t(seconds * fp::audio::kMixRate), 0.25f);
  return fp::audio::AudioClip::Create(name, std::move(samples), 1, fp::audio::kMixRate);
}

// Counts the audio sources that hold this clip at the moment, whether or not they are still
// sounding.
int HeroWorld::Emitters(const fp::audio::AudioClip* clip) {
  int n = 0;
  for (fp::audio::AudioSource* s : fp::FindObjectsOfType<fp::audio::AudioSource>())
    if (s->clip.get() == clip) ++n;
  return n;
}

// Allows 30 steps per second of the limit, so 1.0 gives up to 30. The condition is tested before
// each step and once more after the last, so even a limit of 0 tests it once.
bool HeroWorld::StepUntil(const std::function<bool()>& done, double seconds) {
  const int frames = static_cast<int>(seconds * 30.0);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    world_.Step();
  }
  return done();
}

// Builds the animator the hero expects. Parameter, state and layer names are matched by text, so
// changing one here breaks the code or test that looks it up.
fp::AnimatorController* HeroWorld::HeroController() {
  using Type = fp::AnimatorControllerParameterType;
  auto* pickClip = MakeAsset<fp::AnimationClip>("Pick");
  pickClip->authoredLength = 0.4f;
  fp::AnimationEvent pickEvent;
  pickEvent.time = 0.2f;
  pickEvent.operation = "PickEvent";
  pickClip->events.push_back(pickEvent);
  // Called only once the event is in the list, which here lies halfway through the clip.
  pickClip->Prepare();
  auto* plantClip = MakeAsset<fp::AnimationClip>("Plant");
  plantClip->authoredLength = 0.6f;
  fp::AnimationEvent plantEvent;
  plantEvent.time = 0.3f;
  plantEvent.operation = "PlantEvent";
  plantClip->events.push_back(plantEvent);
  plantClip->Prepare();

  auto* c = MakeAsset<fp::AnimatorController>("Hero Controller");
  c->parameters = {Param("Velocity", Type::Float),    Param("Backwards", Type::Float), Param("Pick", Type::Trigger),
                   Param("PlaceFlag", Type::Trigger), Param("UnlockDoor", Type::Trigger), Param("Fade", Type::Bool)};

  fp::AnimatorControllerLayer base;
  base.name = "Base";
  fp::AnimatorState idle;
  idle.name = "Idle";
  fp::AnimatorState pick;
  pick.name = "Pick";
  pick.clip = pickClip;
  // Returns to "Idle" once the clip has played through, with no trigger needed. Both action states
  // receive their own copy.
  fp::AnimatorStateTransition back;
  back.destination = "Idle";
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  pick.transitions.push_back(back);
  fp::AnimatorState plant;
  plant.name = "Place Flag";
  plant.clip = plantClip;
  plant.transitions.push_back(back);
  base.states = {idle, pick, plant};
  // Each pair is a state and the trigger that starts it from any state. For the flag the two
  // differ by a space, "Place Flag" and "PlaceFlag".
  for (const auto& [state, trigger] : {std::pair{"Pick", "Pick"}, std::pair{"Place Flag", "PlaceFlag"}}) {
    fp::AnimatorStateTransition to;
    to.destination = state;
    fp::AnimatorCondition on;
    on.mode = fp::AnimatorConditionMode::If;
    on.parameter = trigger;
    to.conditions.push_back(on);
    base.anyStateTransitions.push_back(to);
  }

  fp::AnimatorControllerLayer effects;
  effects.name = "Effects";
  fp::AnimatorState visible;
  visible.name = "Visible";
  fp::AnimatorState fadein;
  fadein.name = "Fadein";
  // Neither state has a transition, so this layer only changes when code plays a state directly,
  // as start-up does with "Fadein".
  effects.states = {visible, fadein};

  c->layers = {base, effects};
  c->Compile();
  return c;
}

}  // namespace fp::game::test
