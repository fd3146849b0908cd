// Sections: registration and heroes; lifecycle (enable, level start, disable);
// HUD; pointer routing; completion; navigation mesh and bounds.

#include "game/level/GameLogic.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "game/Shell/BoolVariable.h"
#include "game/Shell/GameEvent.h"
#include "game/audio/Music.h"
#include "game/flow/Input.h"
#include "game/flow/LevelWithHud.h"
#include "game/level/Box.h"
#include "game/level/FlagPlace.h"
#include "game/level/GameObjectWithTag.h"
#include "game/level/Hero.h"
#include "game/level/LevelCompletion.h"
#include "game/level/MeshCombiner.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"

#include <algorithm>

namespace fp::game {

using fp::PointerEventData;
using QTI = fp::QueryTriggerInteraction;

namespace {
constexpr int kGroundMask = 1;            // layer 0 only: what a tap can walk to
constexpr float kCarryRayLength = 50.0f;  // world units the carry looks for ground along the pointer ray
constexpr float kProbeLift = 10.0f;       // the ground probe starts this far above the carry point
constexpr float kProbeLength = 50.0f;
constexpr float kCheckInterval = 0.1f;    // seconds of real time between completion checks
constexpr float kHudFadeSeconds = 0.5f;
constexpr float kHudPlaneOffset = 0.01f;  // the HUD sits just beyond the near plane

// Cubic ease-in-out of t over kHudFadeSeconds.
float HudFade(float t) {
  const float u = t / (kHudFadeSeconds * 0.5f);
  if (u < 1) return 0.5f * u * u * u;
  const float v = u - 2;
  return 0.5f * (v * v * v + 2);
}
}  // namespace

// --- registration and heroes ------------------------------------------------

void GameLogic::Reflect(fp::TypeBuilder<GameLogic>& t) {
  t.Field("HeroTag", &GameLogic::HeroTag)
      .Field("bounds", &GameLogic::bounds)
      .Field("m_IntroDirector", &GameLogic::m_IntroDirector)
      .Field("m_IntroTimeLeftToOpenHUD", &GameLogic::m_IntroTimeLeftToOpenHUD)
      .Field("m_RegisterCheckpointOnDisable", &GameLogic::m_RegisterCheckpointOnDisable)
      .Operation("Gameover", &GameLogic::Gameover)
      .Operation("NextLevel", &GameLogic::NextLevel)
      .Operation("ExitToCredits", &GameLogic::ExitToCredits);
}

GameLogic::HeroDescriptor::HeroDescriptor(fp::GameObject* go)
    : gameObject(go),
      transform(go->transform()),
      agent(go->GetComponent<fp::NavMeshAgent>()),
      heroData(go->GetComponent<Hero>()) {}

void GameLogic::FindHeroes() {
  heros.clear();
  for (fp::GameObject* root : gameObject()->scene().GetRootGameObjects())
    if (root->CompareTag(HeroTag)) heros.emplace_back(root);
  if (heros.empty())
    for (fp::GameObject* go : fp::GameObject::FindGameObjectsWithTag(HeroTag)) heros.emplace_back(go);
  if (heros.empty()) {
    hero = HeroDescriptor();
    fp::Log::Error("<b>No heros found</b>. Ignore if the scene if cinematic only");
    return;
  }
  hero = heros.front();
  // The hero enables its agent when it is first sent somewhere.
  if (fp::NavMeshAgent* agent = hero.agent.get()) agent->SetEnabled(false);
}

Hero* GameLogic::GetHero() { return hero.heroData.get(); }

bool GameLogic::MoveHeroHere(fp::Vector3 position) {
  Hero* h = GetHero();
  return h && h->Move(position, false, false);
}

void GameLogic::StopHero() {
  if (Hero* h = GetHero()) h->Stop();
}

bool GameLogic::MoveHero(fp::Vector2 screenPosition) {
  Hero* h = GetHero();
  fp::Camera* cam = camera();
  if (!h || !cam) return false;
  const fp::Ray ray = cam->ScreenPointToRay(fp::Vector3(screenPosition, 0));
  fp::RaycastHit hit;
  if (!fp::Physics::Raycast(ray, hit, cam->farClipPlane(), kGroundMask, QTI::Ignore)) return false;
  // Whether the point can be reached is the hero's path query's to decide.
  return h->Move(hit.point, true, false);
}

// --- lifecycle ----------------------------------------------------------------

void GameLogic::OnEnable() {
  if (!fp::Application::isPlaying()) return;
  StartCoroutine("UpdateGameoverCondition", UpdateGameoverCondition());
  ignoreClick = false;
  // One mesh for the controller's life: re-enabling registers it again.
  if (!navMeshData) navMeshData = fp::NavMeshData::Create();
  navMeshDataInstance = fp::NavMesh::AddNavMeshData(navMeshData.get());
  navMeshDefaultBuildSettings = fp::NavMesh::GetSettingsByID(0);
  navMeshDefaultBuildSettings.minRegionArea = Settings()->NavMeshMinRegionAreaOverride;
  // Hand-written scenes may leave the stored bounds out: take them from the
  // geometry as the authoring step would have, once, before the first build.
  if (bounds.extents == fp::Vector3(0.0f)) UpdateBounds();
  UpdateNavMesh();
}

void GameLogic::Start() {
  if (!fp::Application::isPlaying()) return;
  // Seam: NewsDisplay.Show() with no parent arrives with the news panel.
  Music::BeginLevel(levelName());
  ignoreClick = false;
  if (BoolVariable* over = Settings()->IsGameover.get()) over->SetValue(false);
  StartHUD();
  LevelWithHud::AddHud();
  StartCurrentLevelCustom();
  FindHeroes();
  Input::SetMultiTouchEnabled(false);
  fp::Time::SetTargetFrameRate(30);
  gameObject()->AddComponent<MeshCombiner>();
}

void GameLogic::OnDisable() {
  if (!fp::Application::isPlaying()) return;
  StopCoroutine("UpdateGameoverCondition");
  navMeshDataInstance.Remove();
  if (!m_RegisterCheckpointOnDisable) return;
  const BoolVariable* intro = Settings()->IsIntroAnimation.get();
  if (!intro || !intro->Value()) LevelDataHelper::SetCheckpoint(levelName());
}

void GameLogic::OnDestroy() {
  navMeshDataInstance.Remove();
  // The mesh is this level's own: it goes with the controller rather than
  // piling up with every level played in the session.
  if (fp::NavMeshData* data = navMeshData.get()) fp::Object::Destroy(data);
}

void GameLogic::StartCurrentLevelCustom() {
  const std::string name = levelName();
  LevelData* record = LevelDataHelper::GetLevelDataByName(name);
  record->SetPlayed(true);
  record->SetUnlocked(true);
  if (!m_RegisterCheckpointOnDisable) LevelDataHelper::SetCheckpoint(name);
  LevelDataHelper::Flush();
}

// --- HUD ------------------------------------------------------------------------

void GameLogic::StartHUD() {
  GameConstants* settings = Settings();
  fp::GameObject* hudTemplate = settings->HUD.get();
  if (!hudTemplate) {
    fp::Log::Warning("[WARN] [LOGIC] Hud template not found");
    return;
  }
  fp::GameObject* hud = fp::Instantiate(hudTemplate);
  // The engine's event system is a service the executable installs; the
  // template only matters to contexts that run without one.
  if (!fp::EventSystem::current())
    if (fp::GameObject* events = settings->EventSystemPrefab.get()) fp::Instantiate(events);

  fp::Canvas* canvas = hud->GetComponent<fp::Canvas>();
  if (!canvas) canvas = hud->GetComponentInChildren<fp::Canvas>(true);
  if (fp::Camera* cam = camera(); canvas && cam) {
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(cam->nearClipPlane() + kHudPlaneOffset);
  }

  if (auto* filter = GameObjectWithTag::FindComponentInChildWithTag<fp::EventTrigger>(hud, kInputFilterTag)) {
    filter->triggers().clear();
    SetEventEntry(filter, fp::EventTriggerType::PointerDown, &GameLogic::OnPointerDown);
    SetEventEntry(filter, fp::EventTriggerType::PointerUp, &GameLogic::OnPointerUp);
    SetEventEntry(filter, fp::EventTriggerType::PointerClick, &GameLogic::OnPointerClick);
    SetEventEntry(filter, fp::EventTriggerType::BeginDrag, &GameLogic::OnBeginDrag);
    SetEventEntry(filter, fp::EventTriggerType::Drag, &GameLogic::OnDrag);
    SetEventEntry(filter, fp::EventTriggerType::EndDrag, &GameLogic::OnEndDrag);
  } else {
    fp::Log::Warning("[WARN] [LOGIC] The HUD has no direct child tagged \"Input Filter\" with an EventTrigger: "
                     "the level gets no pointer input");
  }

  if (fp::PlayableDirector* intro = m_IntroDirector.get(); intro && intro->isActiveAndEnabled())
    StartCoroutine("DelayedOpenHud", DelayedOpenHud(hud));
}

void GameLogic::SetEventEntry(fp::EventTrigger* eventTrigger, fp::EventTriggerType type, Handler func) {
  fp::EventTrigger::Entry& entry = eventTrigger->AddEntry(type);
  fp::Ref<GameLogic> self = this;
  entry.listeners.Add(fp::Callback<fp::BaseEventData&>::Lambda([self, func](fp::BaseEventData& data) {
    GameLogic* logic = self.get();
    auto* pointer = dynamic_cast<PointerEventData*>(&data);
    if (logic && pointer) (logic->*func)(*pointer);
  }));
}

fp::Routine GameLogic::DelayedOpenHud(fp::Ref<fp::GameObject> hud) {
  // Hidden with its input filter: no tap reaches the level during the intro.
  hud->SetActive(false);
  co_await fp::WaitUntil{[this] {
    const fp::PlayableDirector* intro = m_IntroDirector.get();
    return !intro || intro->duration() - intro->time() <= m_IntroTimeLeftToOpenHUD;
  }};
  fp::GameObject* shown = hud.get();
  if (!shown) co_return;
  shown->SetActive(true);
  fp::CanvasGroup* fader = shown->GetComponent<fp::CanvasGroup>();
  if (!fader) fader = shown->AddComponent<fp::CanvasGroup>();
  fader->SetAlpha(0);
  fp::Ref<fp::CanvasGroup> faderRef = fader;
  float t = 0;
  for (;;) {
    fp::CanvasGroup* group = faderRef.get();
    if (!group) co_return;
    if (t >= kHudFadeSeconds) {
      group->SetAlpha(1);
      co_return;
    }
    t += fp::Time::deltaTime();
    group->SetAlpha(HudFade(t));
    co_await fp::NextFrame{};
  }
}

// --- pointer routing ------------------------------------------------------------

template <class T>
T* GameLogic::PhysicsRaycast(PointerEventData& eventData) {
  fp::Camera* cam = camera();
  if (!cam) return nullptr;
  fp::RaycastResult& current = eventData.pointerCurrentRaycast;
  const fp::Ray ray = cam->ScreenPointToRay(fp::Vector3(current.screenPosition, 0));
  fp::RaycastHit hit;
  if (!fp::Physics::Raycast(ray, hit, cam->farClipPlane(), ignoreRaycastMask, QTI::Ignore)) return nullptr;
  current.worldPosition = hit.point;
  current.worldNormal = hit.normal;
  current.gameObject = hit.gameObject();
  fp::GameObject* go = hit.gameObject();
  return go ? go->GetComponent<T>() : nullptr;
}

void GameLogic::OnPointerDown(PointerEventData& eventData) {
  if (holdingBox) return;
  Box* box = PhysicsRaycast<Box>(eventData);
  if (!box) return;
  holdingBox = box;
  UpdateHoldingBoxPosition(eventData, box);
  box->SetIsHolding(true);
  holdingBoxPointer = eventData.pointerId;
}

void GameLogic::OnPointerUp(PointerEventData& eventData) {
  // Keyed on the pointer, so that a box destroyed while carried still frees it.
  if (holdingBoxPointer == kNoPointer || eventData.pointerId != holdingBoxPointer) return;
  if (Box* box = holdingBox.get()) box->SetIsHolding(false);
  holdingBox = nullptr;
  holdingBoxPointer = kNoPointer;
  // The click the event system sends right after this pointer-up, in the same
  // frame, must not send the hero to where the box was let go.
  StopCoroutine("IgnoreClickForFrames");
  StartCoroutine("IgnoreClickForFrames", IgnoreClickForFrames(1));
}

Box* GameLogic::carriedBox() const { return holdingBox.get(); }

fp::Routine GameLogic::IgnoreClickForFrames(int framesCount) {
  ignoreClick = true;
  co_await fp::WaitFrames{framesCount};
  ignoreClick = false;
}

void GameLogic::OnPointerClick(PointerEventData& eventData) {
  if (ignoreClick) return;
  if (auto* handler = PhysicsRaycast<fp::IPointerClickHandler>(eventData)) {
    handler->OnPointerClick(eventData);
    return;
  }
  MoveHero(eventData.pointerCurrentRaycast.screenPosition);
}

void GameLogic::OnBeginDrag(PointerEventData& eventData) {
  // While a box is carried the gesture stays with the input filter, so its
  // drags come back here and move the box.
  if (holdingBox) return;
  if (auto* handler = PhysicsRaycast<fp::IBeginDragHandler>(eventData)) handler->OnBeginDrag(eventData);
  // No click after a drag; the rest of the gesture goes straight to what the
  // ray hit (an elevator), or stays with the input filter when it hit nothing.
  eventData.pointerPress = nullptr;
  eventData.pointerDrag = eventData.pointerCurrentRaycast.gameObject;
}

void GameLogic::OnDrag(PointerEventData& eventData) {
  if (Box* box = holdingBox.get()) {
    // Only the carrying pointer moves the box; another finger's drag is ignored.
    if (eventData.pointerId == holdingBoxPointer) UpdateHoldingBoxPosition(eventData, box);
    return;
  }
  if (auto* handler = PhysicsRaycast<fp::IDragHandler>(eventData)) handler->OnDrag(eventData);
}

void GameLogic::OnEndDrag(PointerEventData& eventData) {
  // The box drops on its pointer-up, which the event system sends before this
  // end-drag: the end of a carry (in the frame of its drop, ignoreClick) is no
  // piece's end-drag either.
  if (holdingBox || ignoreClick) return;
  if (auto* handler = PhysicsRaycast<fp::IEndDragHandler>(eventData)) handler->OnEndDrag(eventData);
}

fp::Ray GameLogic::GetWorldRayOfPointerEventData(const PointerEventData& eventData, fp::Vector2 offset,
                                                 bool useScreenLimits) {
  fp::Vector2 point = eventData.pointerCurrentRaycast.screenPosition + offset;
  if (useScreenLimits) {
    const float w = float(fp::Screen::width()), h = float(fp::Screen::height());
    point.x = std::clamp(point.x, 0.1f * w, 0.9f * w);
    point.y = std::clamp(point.y, 0.1f * h, 0.9f * h);
  }
  fp::Camera* cam = camera();
  return cam ? cam->ScreenPointToRay(fp::Vector3(point, 0)) : fp::Ray();
}

void GameLogic::UpdateHoldingBoxPosition(PointerEventData& eventData, Box* box) {
  if (!box) return;
  GameConstants* settings = Settings();
  const fp::Ray ray = GetWorldRayOfPointerEventData(eventData, settings->FingerOffset(), true);
  const fp::Plane floor(fp::Vector3(0, 1, 0), fp::Vector3(0, settings->BoxFloorPlaneHeight, 0));
  float enter = 0;
  const bool onPlane = floor.Raycast(ray, enter);
  fp::RaycastHit hit;
  const bool onGround = fp::Physics::Raycast(ray, hit, kCarryRayLength, kGroundMask, QTI::Ignore);
  if (!onPlane && !onGround) {
    fp::Log::Warning("[WARN] [LOGIC] Shouldn't happen, so it's not clear if this is an error or not");
    return;
  }
  // The nearer of the two; a plane behind the camera or parallel to the ray
  // (enter <= 0) is no candidate at all.
  fp::Vector3 point = onPlane ? ray.GetPoint(enter) : hit.point;
  if (onPlane && onGround && hit.distance < enter) point = hit.point;

  float groundY = settings->BoxFloorPlaneHeight;
  fp::RaycastHit below;
  if (fp::Physics::SphereCast(point + fp::Vector3(0, kProbeLift, 0), settings->BoxRadius, fp::Vector3(0, -1, 0),
                              below, kProbeLength, kGroundMask, QTI::Ignore)) {
    point = below.point;
    groundY = below.point.y;
  }
  box->SetIsHolding(true);
  box->SetTargetPosition(fp::Vector3(point.x, groundY + settings->BoxHoldingHeight, point.z));
}

// --- completion -------------------------------------------------------------------

fp::Routine GameLogic::UpdateGameoverCondition() {
  const fp::WaitForSecondsRealtime check{kCheckInterval};
  for (;;) {
    co_await check;
    // Heroes whose object is gone (or that carry no Hero) take no part.
    int live = 0;
    bool carrying = false;
    for (const HeroDescriptor& h : heros)
      if (const Hero* data = h.heroData.get()) {
        ++live;
        carrying = carrying || data->haveFlag();
      }
    if (live == 0 || carrying) continue;
    Gameover();
    co_await fp::WaitForSecondsRealtime{Settings()->NextLevelDelay};
    NextLevel();
    co_return;
  }
}

void GameLogic::Gameover() {
  EndedCurrentLevel();
  UnlockNextLevel();
  GameConstants* settings = Settings();
  if (BoolVariable* over = settings->IsGameover.get()) over->SetValue(true);
  if (GameEvent* event = settings->EventGameover.get()) event->Raise();
  LevelCompletion::Note(levelName());
  CelebrateCompletion();
}

void GameLogic::CelebrateCompletion() {
  // Every planted flag bursts; the chord sounds once for the level.
  bool chord = true;
  for (FlagPlace* place : fp::FindObjectsOfType<FlagPlace>()) {
    if (place->isEmpty()) continue;
    place->Celebrate(chord);
    chord = false;
  }
}

// --- navigation mesh and bounds -----------------------------------------------------

fp::NavMeshData* GameLogic::navMesh() const { return navMeshData.get(); }

fp::Bounds GameLogic::GetLevelBounds() {
  const fp::Vector2 margins = Settings()->MontainBoundsMargins;
  fp::Bounds b = bounds;
  b.extents.x += margins.x;
  b.extents.z += margins.x;
  fp::Vector3 top = b.max();
  top.y += margins.y;
  b.SetMinMax(b.min(), top);
  return b;
}

void GameLogic::UpdateNavMesh() {
  fp::NavMeshData* data = navMeshData.get();
  if (!data) return;
  fp::NavMeshSourceTag::Collect(navMeshBuildSources);
  fp::NavMeshBuilder::UpdateNavMeshData(data, navMeshDefaultBuildSettings, navMeshBuildSources, GetLevelBounds());
}

fp::AsyncOperation GameLogic::UpdateNavMeshAsync() { return UpdateNavMeshAsync(GetLevelBounds()); }

fp::AsyncOperation GameLogic::UpdateNavMeshAsync(const fp::Bounds& region) {
  fp::NavMeshData* data = navMeshData.get();
  if (!data) return {};
  fp::NavMeshSourceTag::Collect(navMeshBuildSources);
  // (The authoring tool also outlines the region for 2 s; the game draws nothing.)
  return fp::NavMeshBuilder::UpdateNavMeshDataAsync(data, navMeshDefaultBuildSettings, navMeshBuildSources, region);
}

void GameLogic::UpdateBounds() {
  bool first = true;
  for (fp::Transform* child : transform()->children()) {
    fp::GameObject* go = child->gameObject();
    fp::Bounds b;
    if (const fp::Renderer* r = go->GetComponent<fp::Renderer>())
      b = r->bounds();
    else if (const fp::Collider* c = go->GetComponent<fp::Collider>())
      b = c->bounds();
    else
      continue;
    if (first)
      bounds = b;
    else
      bounds.Encapsulate(b);
    first = false;
  }
}

}  // namespace fp::game
