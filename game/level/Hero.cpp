// Hero: set-up and lifecycle, walking and the speed rectangle, animation and
// facing, the target marker, footsteps, contacts and their actions, link
// traversal (plain links and doors), locks, and the loader's field list.

#include "game/level/Hero.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/Sonorize2D.h"
#include "game/level/Door.h"
#include "game/level/DoorLink.h"
#include "game/level/FlagPlace.h"
#include "game/level/Grounded.h"
#include "game/level/HeroAnimationsEvents.h"
#include "game/level/Key.h"

#include <algorithm>
#include <cmath>

namespace fp::game {

namespace {

constexpr int kCloseTrigger = fp::Animator::StringToHash("Close");
// Squared length under which the agent's desired velocity counts as none (0.1 units/s).
constexpr float kStillSquared = 0.01f;
constexpr float kTargetRaise = 0.05f;       // a flashed marker sits this far above the tapped point
constexpr float kTargetFlashTime = 0.2f;    // seconds a flashed marker stays
constexpr float kLinkArrived = 0.001f;      // horizontal distance that ends a link walk
constexpr float kDoorEndMatch = 0.01f;      // link end within this of a pivot: that door is the exit
constexpr float kDoorInside = 0.5f;         // how far inside the exit door the hero reappears

std::vector<fp::audio::AudioClip*> Clips(const std::vector<fp::Ref<fp::audio::AudioClip>>& refs) {
  std::vector<fp::audio::AudioClip*> out;
  out.reserve(refs.size());
  for (const auto& r : refs)
    if (fp::audio::AudioClip* c = r.get()) out.push_back(c);
  return out;
}

bool AnyHolds(const std::vector<Hero::MinMax>& ranges, float value) {
  for (const Hero::MinMax& r : ranges)
    if (r.InRange(value)) return true;
  return false;
}

// A door's doorway point; its own position when no pivot is set.
fp::Vector3 PivotOf(const Door& door) {
  fp::Transform* pivot = door.pivot();
  return pivot ? pivot->position() : door.transform()->position();
}

float HorizontalDistance(const fp::Vector3& a, const fp::Vector3& b) {
  return glm::length(fp::Vector2(a.x - b.x, a.z - b.z));
}

// The key prop shows the held key as it lay in the level: the key's own sprite
// (its id's colour and shape), on the prop's first sprite renderer. The prop's
// transform gives the size in the hand. A key or prop without a sprite leaves
// the prop as it is.
void DressKeyProp(fp::GameObject* prop, const Key& key) {
  if (!prop) return;
  fp::SpriteRenderer* shown = prop->GetComponentInChildren<fp::SpriteRenderer>(true);
  const fp::SpriteRenderer* look = key.GetComponentInChildren<fp::SpriteRenderer>(true);
  if (!shown || !look || !look->sprite()) return;
  shown->SetSprite(look->sprite());
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------------

void Hero::MinMax::Reflect(fp::StructBuilder<MinMax>& s) {
  s.Field("min", &MinMax::min).Field("max", &MinMax::max);
}

void Hero::HashParameters() {
  // Hashed here from the names rather than trusted as authored: a tool may hash
  // names differently from this animator.
  m_VelocityId = fp::Animator::StringToHash(m_Velocity);
  m_BackwardsId = fp::Animator::StringToHash(m_Backwards);
  m_PickId = fp::Animator::StringToHash(m_Pick);
  m_PlaceFlagId = fp::Animator::StringToHash(m_PlaceFlag);
  m_UnlockDoorId = fp::Animator::StringToHash(m_UnlockDoor);
  m_FadeId = fp::Animator::StringToHash(m_Fade);
}

void Hero::Awake() { HashParameters(); }

fp::Animator& Hero::spriteAnimator() const { return *m_Animator; }

void Hero::Start() {
  spriteTransform = m_Animator ? m_Animator->transform() : nullptr;
  grounded = GetComponent<Grounded>();

  // The camera is not expected to turn about the vertical axis during a level,
  // so its heading is read once. Without a camera the heading frame is the world's.
  float heading = 0.0f;
  if (fp::Camera* cam = camera()) heading = cam->transform()->eulerAngles().y;
  rotate = fp::math::AngleAxis(-heading, fp::math::Up());
  inverse = fp::math::AngleAxis(heading, fp::math::Up());
  if (fp::Transform* sprite = spriteTransform.get()) sprite->SetLocalRotation(inverse);

  _isBackwards = false;
  m_Agent->SetAutoTraverseOffMeshLink(false);

  NavMeshDoorwayArea = fp::NavMesh::GetAreaFromName("Doorway");
  if (fp::GameObject* prop = m_KeyProp.get()) prop->SetActive(false);

  direction = directionCurrent = fp::Vector3(0.0f);
  velocity = velocityCurrent = 0.0f;
}

void Hero::OnEnable() {
  if (m_DontFadeIn) {
    fp::Animator& a = spriteAnimator();
    a.Play(m_FadeInState, a.GetLayerIndex(m_FadeLayer), 1.0f);
  }
  StartCoroutine("UpdateRoutine", UpdateRoutine());
  StartCoroutine("UpdateFootstepsSound", UpdateFootstepsSound());
}

void Hero::OnDisable() {
  StopCoroutine("UpdateRoutine");
  StopCoroutine("UpdateFootstepsSound");
}

void Hero::Update() {
  UpdateMoviment();
  UpdateAnimations();
}

// ---- Walking ----------------------------------------------------------------------

bool Hero::Move(const fp::Vector3& point, bool displayTarget, bool force) {
  if (!isActiveAndEnabled() || (stayPut() && !force)) return false;
  fp::NavMeshPath path;
  bool found = fp::NavMesh::CalculatePath(transform()->position(), point, m_Agent->areaMask(), path);
  if (found && path.status() == fp::NavMeshPathStatus::PathComplete) {
    Move(path, displayTarget, force);
    return true;
  }
  QuestionMarks();
  if (path.status() == fp::NavMeshPathStatus::PathPartial && displayTarget) {
    StartCoroutine(DisplayTargetPosition(point + fp::Vector3(0, kTargetRaise, 0)));
    StartCoroutine(HideTargetPosition(kTargetFlashTime));
  }
  return false;
}

void Hero::Move(const fp::NavMeshPath& path, bool displayTarget, bool force) {
  if (!isActiveAndEnabled() || (stayPut() && !force)) return;
  fp::NavMeshAgent& agent = *m_Agent;
  agent.SetEnabled(true);
  agent.SetPath(path);
  agent.SetIsStopped(false);
  if (displayTarget && !path.corners().empty()) StartCoroutine(DisplayTargetPosition(path.corners().back()));
}

void Hero::Stop() {
  fp::NavMeshAgent* agent = m_Agent.get();
  if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
  agent->SetIsStopped(true);
  agent->ResetPath();
  agent->SetEnabled(false);
}

void Hero::UpdateMoviment() {
  fp::NavMeshAgent& agent = *m_Agent;
  if (!agent.hasPath()) {
    velocity = 0.0f;
    return;
  }
  // The link routine moves the hero and writes velocity and direction meanwhile.
  if (agent.isOnOffMeshLink()) return;
  if (agent.pathStatus() != fp::NavMeshPathStatus::PathComplete) {
    // The mesh changed under the walk (a rebuild, a closed link): stop where we are.
    agent.SetIsStopped(true);
    agent.ResetPath();
    agent.SetEnabled(false);
    QuestionMarks();
    velocity = 0.0f;
    return;
  }
  agent.SetVelocity(GetAgentDesiredVelocityScaled());
  const fp::Vector3 v = agent.velocity();
  const float s = glm::length(v);
  if (s > m_IsMovingThreshold) {
    direction = v / s;
    velocity = s;
  } else {
    velocity = 0.0f;
  }
}

fp::Vector3 Hero::GetAgentDesiredVelocityScaled() const {
  return ScaleToSpeedRectangle(m_Agent->desiredVelocity(), rotate, inverse, m_Speed);
}

fp::Vector3 Hero::ScaleToSpeedRectangle(const fp::Vector3& desired, const fp::Quaternion& rotate,
                                        const fp::Quaternion& inverse, const fp::Vector2& speed) {
  if (glm::dot(desired, desired) < kStillSquared) return fp::Vector3(0.0f);
  fp::Vector3 local = rotate * desired;
  const float k = std::max(std::abs(local.x) / speed.x, std::abs(local.z) / speed.y);
  // A purely vertical wish has nothing to scale: the hero does not walk.
  if (!(k > 0.0f)) return fp::Vector3(0.0f);
  local.x /= k;
  local.z /= k;
  return inverse * local;
}

float Hero::WarpAngle360(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a;
}

void Hero::QuestionMarks() {
  FaceForward();
  m_QuestionMarks->Emit(1);
  Sonorize2D::Play(Clips(m_RefusedSounds), transform()->position(), m_RefusedSoundsVolume, 0.0f, {});
}

void Hero::FaceForward() {
  _isBackwards = false;
  spriteAnimator().SetFloat(m_BackwardsId, 0.0f);
}

void Hero::FaceBackwards() {
  _isBackwards = true;
  spriteAnimator().SetFloat(m_BackwardsId, 1.0f);
}

// ---- Animation --------------------------------------------------------------------

void Hero::UpdateAnimations() {
  fp::Animator& anim = spriteAnimator();
  const float f = m_LerpFactor * fp::Time::deltaTime();
  velocityCurrent = fp::math::Lerp(velocityCurrent, velocity, f);
  directionCurrent = directionCurrent + (direction - directionCurrent) * fp::math::Clamp01(f);
  anim.SetFloat(m_VelocityId, velocityCurrent);

  _isMoving = velocityCurrent > m_IsMovingThreshold;

  fp::Vector3 local = directionCurrent;
  if (fp::Camera* cam = camera()) local = cam->transform()->InverseTransformDirection(directionCurrent);
  local.y = 0.0f;
  local = fp::math::Normalized(local);
  _isBackwards = local.z > 0.0f;
  anim.SetFloat(m_BackwardsId, _isBackwards && _isMoving ? 1.0f : 0.0f);

  _angle = WarpAngle360(std::atan2(local.z, local.x) * fp::math::kRad2Deg);

  const bool left = AnyHolds(m_Letf, _angle);
  const bool right = AnyHolds(m_Right, _angle);
  if ((!left && !right) || (!_isMoving && !_isBackwards)) return;
  fp::Transform* sprite = spriteTransform.get();
  if (!sprite) return;
  // Seen from behind, left and right swap. An angle in both sets counts as left.
  bool facingLeft = left;
  if (_isBackwards && _isMoving) facingLeft = !facingLeft;
  fp::Vector3 scale = sprite->localScale();
  scale.x = facingLeft ? std::abs(scale.x) : -std::abs(scale.x);
  sprite->SetLocalScale(scale);
}

// ---- Target marker ----------------------------------------------------------------

void Hero::CloseTarget() {
  if (fp::Animator* marker = lastTargetPath.get()) marker->SetTrigger(kCloseTrigger);
}

fp::Routine Hero::DisplayTargetPosition(fp::Vector3 position) {
  fp::GameObject* templ = m_TargetPath.get();
  if (!templ) co_return;
  CloseTarget();
  if (fp::Camera* cam = camera()) position -= cam->transform()->forward() * m_TargetOffset;
  fp::GameObject* marker = fp::Instantiate(templ);
  // Lying flat: its forward axis up, its up axis along world x.
  marker->transform()->SetPositionAndRotation(position, fp::math::LookRotation(fp::math::Up(), fp::math::Right()));
  lastTargetPath = marker->GetComponent<fp::Animator>();

  co_await fp::NextFrame{};
  co_await WaitAgent();
  // Whatever marker is current now (a later tap may have replaced ours).
  CloseTarget();
  lastTargetPath.Reset();
}

fp::Routine Hero::HideTargetPosition(float delay) {
  co_await fp::WaitForSeconds{delay};
  CloseTarget();
  lastTargetPath.Reset();
}

// ---- Footsteps --------------------------------------------------------------------

fp::Routine Hero::UpdateFootstepsSound() {
  for (;;) {
    if (_isMoving) {
      Sonorize2D::Play(Clips(m_FootstepsSounds), transform()->position(), m_FootstepsSoundsVolume, 0.0f, {});
      co_await fp::WaitForSeconds{m_FootStepsTime};
    } else {
      co_await fp::NextFrame{};
    }
  }
}

// ---- Contacts and actions ---------------------------------------------------------

void Hero::OnTriggerEnter(fp::Collider* other) {
  if (!other) return;
  fp::GameObject* go = other->gameObject();
  if (!holdingKey()) {
    if (Key* key = go->GetComponent<Key>()) {
      StartCoroutine(Animation_Pick(key));
      return;
    }
  }
  if (_haveFlag && !_planting) {
    if (FlagPlace* place = go->GetComponent<FlagPlace>(); place && place->isEmpty()) {
      StartCoroutine(Animation_PlaceFlag(place));
      return;
    }
  }
  if (Door* door = go->GetComponent<Door>(); door && door->isLocked()) {
    if (Key* key = holdingKey(); key && key->Opens(door->Id())) StartCoroutine(Animation_UnlockDoor(door));
  }
}

fp::Routine Hero::WaitAgent() {
  co_await fp::NextFrame{};
  for (;;) {
    fp::NavMeshAgent* agent = m_Agent.get();
    if (!agent || !agent->isActiveAndEnabled() || !(agent->remainingDistance() > agent->stoppingDistance()) ||
        agent->isStopped())
      co_return;
    co_await fp::NextFrame{};
  }
}

// Each action checks its condition again once the approach walk is over: other
// contacts met on the way may have started their own actions meanwhile (a second
// key, a second flag place, a second door), and only the first to arrive may act.

fp::Routine Hero::Animation_Pick(fp::Ref<Key> keyRef) {
  if (Key* key = keyRef.get(); key && Move(key->transform()->position(), false, false)) co_await WaitAgent();
  Key* key = keyRef.get();
  if (!key || !key->enabled() || holdingKey()) co_return;

  key->SetEnabled(false);
  SetHoldingKey(key);
  FaceForward();
  spriteAnimator().SetTrigger(m_PickId);
  Sonorize2D::Play(Clips(m_PickingKeySounds), transform()->position(), 1.0f, 0.0f, {});
  _isLockedInAnimation = true;

  co_await fp::WaitUntil{[this] {
    HeroAnimationsEvents* events = m_Events.get();
    return events && events->pickFlag();
  }};

  _isLockedInAnimation = false;
  if (fp::GameObject* prop = m_KeyProp.get()) prop->SetActive(true);
  if ((key = keyRef.get())) {
    key->transform()->SetParent(transform(), false);
    key->gameObject()->SetActive(false);
  }
}

fp::Routine Hero::Animation_PlaceFlag(fp::Ref<FlagPlace> placeRef) {
  if (FlagPlace* place = placeRef.get(); place && Move(place->transform()->position(), false, false))
    co_await WaitAgent();
  FlagPlace* place = placeRef.get();
  if (!place || !place->isEmpty() || !_haveFlag || _planting) co_return;

  // From here the hero stays at the place for good: the agent lets go of it,
  // and nothing else moves it while it steps beside the pole.
  _planting = true;
  place->Hold();
  Stop();
  // Standing from now on, facing as it does now: the step beside the pole
  // depends on which hand holds the flag. With no motion left to follow, the
  // smoothed walk cannot turn the sprite round while it settles.
  velocity = velocityCurrent = 0.0f;
  direction = directionCurrent = fp::Vector3(0.0f);
  FaceForward();
  spriteAnimator().SetTrigger(m_PlaceFlagId);
  _isLockedInAnimation = true;
  StartCoroutine(StepTo(PlantingSpot(*place), m_PlantStepTime));

  // The flag stays in hand (the hero's frames show it) until the clip drives it
  // into the ground; only then does the place show its own.
  co_await fp::WaitUntil{[this] {
    HeroAnimationsEvents* events = m_Events.get();
    return events && events->plantFlag();
  }};
  _isLockedInAnimation = false;
  _haveFlag = false;
  _planting = false;
  if ((place = placeRef.get())) place->SetIsEmpty(false);

  co_await fp::WaitForSeconds{m_FadeDelay};
  spriteAnimator().SetBool(m_FadeId, true);
}

fp::Vector3 Hero::PlantingSpot(const FlagPlace& place) {
  const fp::Vector3 pole = place.flagPosition();
  // Away from the camera through the pole, level: moving along it changes the
  // distance the sprite sorter compares, moving across it barely does.
  fp::Vector3 away = inverse * fp::Vector3(0, 0, 1);
  if (fp::Camera* cam = camera(); cam && !cam->orthographic()) {
    fp::Vector3 d = pole - cam->transform()->position();
    d.y = 0.0f;
    if (glm::length(d) > 0.01f) away = glm::normalize(d);
  }
  const fp::Vector3 across = glm::cross(fp::math::Up(), away);  // towards the screen's right
  // The art holds the flag on its own +x side, on the screen's right while the
  // sprite is not mirrored.
  const fp::Transform* sprite = spriteTransform.get();
  const float hand = sprite && sprite->localScale().x < 0.0f ? -1.0f : 1.0f;
  fp::Vector3 spot = pole - across * (hand * m_PlantOffset.x) - away * m_PlantOffset.y;
  spot.y = transform()->position().y;
  return spot;
}

fp::Routine Hero::StepTo(fp::Vector3 target, float time) {
  const fp::Vector3 from = transform()->position();
  float elapsed = 0.0f;
  while (elapsed < time) {
    co_await fp::NextFrame{};
    elapsed += fp::Time::deltaTime();
    const float t = fp::math::Clamp01(elapsed / time);
    const float eased = t * t * (3.0f - 2.0f * t);
    fp::Vector3 p = from + (target - from) * eased;
    p.y = transform()->position().y;  // Grounded keeps the height
    transform()->SetPosition(p);
  }
}

fp::Routine Hero::Animation_UnlockDoor(fp::Ref<Door> doorRef) {
  if (Door* door = doorRef.get(); door && Move(PivotOf(*door), false, false)) co_await WaitAgent();
  Door* door = doorRef.get();
  Key* key = holdingKey();
  if (!door || !door->isLocked() || !key || !key->Opens(door->Id())) co_return;

  FaceForward();
  spriteAnimator().SetTrigger(m_UnlockDoorId);
  _isLockedInAnimation = false;
  door->SetIsLocked(false);
  Destroy(key->gameObject());
  _holdingKey.Reset();
  if (fp::GameObject* prop = m_KeyProp.get()) prop->SetActive(false);
}

// ---- Links ------------------------------------------------------------------------

fp::Routine Hero::UpdateRoutine() {
  co_await fp::NextFrame{};
  for (;;) {
    fp::NavMeshAgent* agent = m_Agent.get();
    if (!agent || !agent->isOnOffMeshLink()) {
      co_await fp::NextFrame{};
      continue;
    }
    const fp::OffMeshLinkData data = agent->currentOffMeshLinkData();
    fp::NavMeshLink* link = data.owner.get();
    if (!link) {
      fp::Log::Error("[ERROR] [HERO] Link is null");
      co_await fp::NextFrame{};
      continue;
    }
    const int area = link->area();
    if (area == NavMeshWalkableArea) {
      co_await NavMeshLink_SimpleWalk();
    } else if (area == NavMeshDoorwayArea) {
      co_await NavMeshLink_EnterDoor(fp::Ref<DoorLink>(dynamic_cast<DoorLink*>(data.customData.get())));
    } else {
      fp::Log::Error("[ERROR] [HERO] Traversing an link with unknow area named {}", area);
      NavMeshLink_Teleport();
    }
    agent = m_Agent.get();
    if (agent && agent->isActiveAndEnabled() && !agent->isStopped()) agent->CompleteOffMeshLink();
    co_await fp::NextFrame{};
  }
}

void Hero::NavMeshLink_Teleport() {
  fp::NavMeshAgent& agent = *m_Agent;
  const fp::OffMeshLinkData data = agent.currentOffMeshLinkData();
  transform()->SetPosition(data.endPos + fp::Vector3(0, agent.baseOffset(), 0));
}

fp::Routine Hero::NavMeshLink_SimpleWalk() {
  fp::NavMeshAgent* agent = m_Agent.get();
  if (!agent) co_return;
  fp::Vector3 target = agent->currentOffMeshLinkData().endPos + fp::Vector3(0, agent->baseOffset(), 0);
  for (;;) {
    if (!(agent = m_Agent.get()) || agent->isStopped()) co_return;
    const fp::Vector3 p = transform()->position();
    // Horizontal: Grounded keeps the hero on the floor.
    target.y = p.y;
    if (HorizontalDistance(p, target) < kLinkArrived) co_return;
    const float dt = fp::Time::deltaTime();
    const fp::Vector3 toTarget = target - p;
    const float distance = glm::length(toTarget);
    const float maxStep = dt * agent->speed();
    const fp::Vector3 next = distance <= maxStep ? target : p + toTarget / distance * maxStep;
    const fp::Vector3 step = next - p;
    const float len = glm::length(step);
    // A zero step (paused game) keeps the last direction and speed.
    if (len > 0.0f) {
      direction = step / len;
      velocity = len / dt;
    }
    transform()->SetPosition(next);
    co_await fp::NextFrame{};
  }
}

fp::Routine Hero::NavMeshLink_EnterDoor(fp::Ref<DoorLink> doorLinkRef) {
  // Resolved before anything changes: a link whose custom data is not a door link
  // throws here, with the hero untouched.
  DoorLink& doorLink = *doorLinkRef;
  fp::Ref<Door> entry = doorLink.start();
  fp::Ref<Door> exit = doorLink.end();

  _isLockedInAnimation = true;
  if (Grounded* g = grounded.get()) g->SetEnabled(false);

  const fp::OffMeshLinkData data = m_Agent->currentOffMeshLinkData();
  if (fp::math::Distance(data.endPos, PivotOf(*exit)) > kDoorEndMatch) std::swap(entry, exit);

  // Neither door changes while the hero passes; each catches up afterwards.
  entry->SetDontUpdate(true);
  exit->SetDontUpdate(true);

  Sonorize2D::Play(Clips(m_EnteringDoorSounds), transform()->position(), 1.0f, 0.0f, {});
  co_await SimpleWalk(transform()->position(), entry->transform()->forward(), m_DoorForwardTime);

  co_await fp::WaitForSeconds{m_DoorTeleportDelay};

  Sonorize2D::Play(Clips(m_ExitingDoorSounds), transform()->position(), 1.0f, 0.0f, {});
  const fp::Vector3 back = -exit->transform()->forward();
  co_await SimpleWalk(data.endPos - kDoorInside * back, back, m_DoorForwardTime);

  if (Door* d = entry.get()) d->SetDontUpdate(false);
  if (Door* d = exit.get()) d->SetDontUpdate(false);
  _isLockedInAnimation = false;
  if (Grounded* g = grounded.get()) g->SetEnabled(true);
}

fp::Routine Hero::SimpleWalk(fp::Vector3 position, fp::Vector3 dir, float time) {
  float v = 0.0f;
  float elapsed = 0.0f;
  for (;;) {
    fp::NavMeshAgent& agent = *m_Agent;
    const float dt = fp::Time::deltaTime();
    elapsed += dt;
    v = std::min(v + dt * agent.acceleration(), agent.speed());
    position += dir * v * dt;
    direction = dir;
    velocity = v;
    transform()->SetPosition(position);
    if (elapsed > time) co_return;
    co_await fp::NextFrame{};
  }
}

// ---- State ------------------------------------------------------------------------

Key* Hero::holdingKey() const { return _holdingKey.get(); }
void Hero::SetHoldingKey(Key* key) {
  _holdingKey = key;
  if (key) DressKeyProp(m_KeyProp.get(), *key);
}

void Hero::Lock(const void* thing) {
  std::lock_guard<std::mutex> guard(_keepLockedMut);
  if (std::find(_keepLocked.begin(), _keepLocked.end(), thing) == _keepLocked.end()) _keepLocked.push_back(thing);
}

void Hero::Unlock(const void* thing) {
  std::lock_guard<std::mutex> guard(_keepLockedMut);
  _keepLocked.erase(std::remove(_keepLocked.begin(), _keepLocked.end(), thing), _keepLocked.end());
}

int Hero::keepLockedCount() const {
  // Read under the guard too: an unguarded read racing a write from another
  // thread is undefined behaviour in C++.
  std::lock_guard<std::mutex> guard(_keepLockedMut);
  return static_cast<int>(_keepLocked.size());
}

// ---- Loading ----------------------------------------------------------------------

void Hero::Reflect(fp::TypeBuilder<Hero>& t) {
  t.Field("m_Agent", &Hero::m_Agent)
      .Field("m_Speed", &Hero::m_Speed)
      .Field("m_IsMovingThreshold", &Hero::m_IsMovingThreshold)
      .Field("m_LerpFactor", &Hero::m_LerpFactor)
      .Field("_haveFlag", &Hero::_haveFlag)
      .Field("_holdingKey", &Hero::_holdingKey)
      .Field("m_QuestionMarks", &Hero::m_QuestionMarks)
      .Field("m_RefusedSounds", &Hero::m_RefusedSounds)
      .Field("m_RefusedSoundsVolume", &Hero::m_RefusedSoundsVolume)
      .Field("m_TargetPath", &Hero::m_TargetPath)
      .Field("m_TargetOffset", &Hero::m_TargetOffset)
      .Field("m_Animator", &Hero::m_Animator)
      .Field("m_Events", &Hero::m_Events)
      .Field("m_Velocity", &Hero::m_Velocity)
      .Field("m_VelocityId", &Hero::m_VelocityId)
      .Field("m_Backwards", &Hero::m_Backwards)
      .Field("m_BackwardsId", &Hero::m_BackwardsId)
      .Field("m_Pick", &Hero::m_Pick)
      .Field("m_PickId", &Hero::m_PickId)
      .Field("m_PlaceFlag", &Hero::m_PlaceFlag)
      .Field("m_PlaceFlagId", &Hero::m_PlaceFlagId)
      .Field("m_UnlockDoor", &Hero::m_UnlockDoor)
      .Field("m_UnlockDoorId", &Hero::m_UnlockDoorId)
      .Field("m_Right", &Hero::m_Right)
      .Field("m_Letf", &Hero::m_Letf)
      .Field("m_Fade", &Hero::m_Fade)
      .Field("m_FadeId", &Hero::m_FadeId)
      .Field("m_FadeDelay", &Hero::m_FadeDelay)
      .Field("m_PlantOffset", &Hero::m_PlantOffset)
      .Field("m_PlantStepTime", &Hero::m_PlantStepTime)
      .Field("m_DontFadeIn", &Hero::m_DontFadeIn)
      .Field("m_FadeLayer", &Hero::m_FadeLayer)
      .Field("m_FadeInState", &Hero::m_FadeInState)
      .Field("m_DoorForwardTime", &Hero::m_DoorForwardTime)
      .Field("m_DoorTeleportDelay", &Hero::m_DoorTeleportDelay)
      .Field("m_KeyProp", &Hero::m_KeyProp)
      .Field("m_FootstepsSounds", &Hero::m_FootstepsSounds)
      .Field("m_FootstepsSoundsVolume", &Hero::m_FootstepsSoundsVolume)
      .Field("m_FootStepsTime", &Hero::m_FootStepsTime)
      .Field("m_PickingKeySounds", &Hero::m_PickingKeySounds)
      .Field("m_EnteringDoorSounds", &Hero::m_EnteringDoorSounds)
      .Field("m_ExitingDoorSounds", &Hero::m_ExitingDoorSounds)
      .Field("_enableGizmos", &Hero::_enableGizmos)
      .Operation("Stop", &Hero::Stop)
      .Operation("QuestionMarks", &Hero::QuestionMarks);
}

}  // namespace fp::game
