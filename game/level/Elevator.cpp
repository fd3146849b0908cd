#include "game/level/Elevator.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"

#include <algorithm>
#include <cmath>

namespace fp::game {

namespace {
constexpr float kSoftSnap = 0.1f;        // steps: within this of a step the dragged platform sits on it
constexpr float kAlreadyThere = 0.1f;    // world units of height: SetPosition does not move
constexpr float kStillDistance = 0.01f;  // world units: a glide this short only rebuilds
constexpr float kProbeLift = 0.1f;       // the link probe starts this far above the link's end
constexpr float kProbeLength = 0.2f;
constexpr int kFloorMask = 1;            // layer 0
}  // namespace

void Elevator::Reflect(fp::TypeBuilder<Elevator>& t) {
  t.Field("limitMax", &Elevator::limitMax)
      .Field("limitMin", &Elevator::limitMin)
      .Field("_snapGrid", &Elevator::_snapGrid)
      .Field("ignoneInput", &Elevator::ignoneInput);
}

float Elevator::EaseInOut(float t, float b, float c, float d) {
  const float u = t / (d / 2);
  if (u < 1) return c / 2 * u * u * u + b;
  const float v = u - 2;
  return c / 2 * (v * v * v + 2) + b;
}

void Elevator::Start() {
  SetState(PlateauState::Idle);
  start = position = transform()->localPosition();
  if (!(_snapGrid > 0) || !std::isfinite(_snapGrid)) {
    fp::Log::Error("[Error] [Elevator] The step height of the elevator \"{}\" is {}; it must be above 0, 1.5 is used",
                   gameObject()->name(), _snapGrid);
    _snapGrid = 1.5f;
  }
  _inverseSnapGrid = 1.0f / _snapGrid;
  _positonState = limitMax == 0 ? PositionState::Max : PositionState::Min;
  links.clear();
  for (fp::NavMeshLink* link : gameObject()->GetComponentsInChildren<fp::NavMeshLink>())
    if (link->isActiveAndEnabled()) links.emplace_back(link);
  UpdateLinks();
}

float Elevator::ClampedOffset(float y) const {
  return std::clamp(Offset(y), float(std::min(limitMin, limitMax)), float(std::max(limitMin, limitMax)));
}

void Elevator::UpdateLinks() {
  for (const fp::Ref<fp::NavMeshLink>& ref : links) {
    fp::NavMeshLink* link = ref.get();
    if (!link) continue;
    const fp::Vector3 from = link->worldEndPoint() + fp::Vector3(0, kProbeLift, 0);
    const bool floor =
        fp::Physics::Raycast(from, fp::Vector3(0, -1, 0), kProbeLength, kFloorMask, fp::QueryTriggerInteraction::Ignore);
    link->SetEnabled(floor);
  }
}

void Elevator::SetLinksEnabled(bool enabled) {
  for (const fp::Ref<fp::NavMeshLink>& ref : links)
    if (fp::NavMeshLink* link = ref.get()) link->SetEnabled(enabled);
}

// ---- dragging ----------------------------------------------------------------

void Elevator::OnBeginDrag(fp::PointerEventData& eventData) {
  if (ignoneInput || State() != PlateauState::Idle) return;
  anchor = eventData.pointerCurrentRaycast.worldPosition;
  draging = position;
  SetState(PlateauState::Draging);
  GameLogic::Instance()->StopHero();
}

void Elevator::OnDrag(fp::PointerEventData& eventData) {
  if (ignoneInput || State() != PlateauState::Draging) return;
  // The finger's point on the plane through the last point that faces the
  // camera: its rise is the finger's rise on screen, whatever the platform
  // passes in front of.
  fp::Vector3 point = eventData.pointerCurrentRaycast.worldPosition;
  if (fp::Camera* cam = camera()) {
    const fp::Ray ray = cam->ScreenPointToRay(fp::Vector3(eventData.position, 0));
    const fp::Plane facing(-cam->transform()->forward(), anchor);
    float enter = 0;
    if (facing.Raycast(ray, enter)) point = ray.GetPoint(enter);
  }
  draging.y += point.y - anchor.y;
  float h = ClampedOffset(draging.y);
  if (std::fabs(std::ceil(h) - h) <= kSoftSnap)
    h = std::ceil(h);
  else if (std::fabs(std::floor(h) - h) <= kSoftSnap)
    h = std::floor(h);
  transform()->SetLocalPosition({draging.x, start.y + _snapGrid * h, draging.z});
  anchor = point;
}

void Elevator::OnEndDrag(fp::PointerEventData&) {
  if (!ignoneInput && State() == PlateauState::Draging) SetState(PlateauState::Idle);
}

void Elevator::OnStateChanged(PlateauState current, PlateauState next) {
  if (current == PlateauState::Idle && next == PlateauState::Draging) {
    SetLinksEnabled(false);
  } else if (current == PlateauState::Draging && next == PlateauState::Idle) {
    // The finger lifted: the nearest step, halfway going down.
    const fp::Vector3 p = transform()->localPosition();
    const float o = ClampedOffset(p.y);
    const float up = std::ceil(o), down = std::floor(o);
    const float step = std::fabs(up - o) < std::fabs(down - o) ? up : down;
    position = {p.x, start.y + _snapGrid * step, p.z};
    StartCoroutine(Glide(position));
  }
}

// ---- switching ---------------------------------------------------------------

void Elevator::SetPosition(PositionState value) {
  int offset = 0;
  switch (value) {
    case PositionState::Max: offset = limitMax; break;
    case PositionState::Min: offset = limitMin; break;
    default:
      fp::Log::Error(
          "[Error] [Elevator] Invalid PositionState integer value is \"{0}\" for the elevator \"{1}\", no action will "
          "take place",
          static_cast<int>(value), gameObject()->name());
      return;
  }
  _positonState = value;
  const fp::Vector3 target{start.x, start.y + _snapGrid * float(offset), start.z};
  if (std::fabs(position.y - target.y) <= kAlreadyThere) return;
  // An unfinished glide ends where it is; the hero stays locked (same owner)
  // until the new glide's rebuild is done.
  StopAllCoroutines();
  StartCoroutine(Glide(target));
  position = target;
}

fp::Routine Elevator::Glide(fp::Vector3 target) {
  const fp::Vector3 p0 = transform()->localPosition();
  fp::Ref<GameLogic> logic = GameLogic::Instance();
  SetState(PlateauState::Wait);
  // A level without heroes (a cinematic) has nobody to hold.
  lockedHero = logic->GetHero();
  if (Hero* h = lockedHero.get()) {
    h->Stop();
    h->Lock(this);
  }
  _isAnimating = true;

  if (fp::math::Distance(p0, target) > kStillDistance) {
    const float b = p0.y, c = target.y - p0.y;
    const float speed = GameConstants::Instance()->ElevatorMoveSpeed;
    const float d = std::fabs(c) / speed;
    // A move only sideways (no rise) or a speed that gives no finite duration
    // has nothing to ease over: the platform is set on its target at once.
    if (!(d > 0) || !std::isfinite(d)) {
      transform()->SetLocalPosition(target);
    } else {
      float t = 0;
      for (;;) {
        t += fp::Time::deltaTime();
        const fp::Vector3 now = transform()->localPosition();
        transform()->SetLocalPosition({now.x, b + EaseInOut(t, 0, c, d), now.z});
        if (t > d) {
          transform()->SetLocalPosition(target);
          break;
        }
        co_await fp::NextFrame{};
      }
    }
  }

  // The mesh under the platform, and the links baked where they are now.
  if (GameLogic* l = logic.get()) co_await l->UpdateNavMeshAsync();
  // Links that now meet a floor open again; the others close.
  UpdateLinks();
  EndGlide();
}

void Elevator::EndGlide() {
  if (Hero* h = lockedHero.get()) h->Unlock(this);
  lockedHero = nullptr;
  SetState(PlateauState::Idle);
  _isAnimating = false;
}

void Elevator::OnDisable() {
  // Deactivation stops the glide's routine: the hero must not stay held by it.
  if (_isAnimating && !gameObject()->activeInHierarchy()) EndGlide();
}

}  // namespace fp::game
