/*
 * Runs a carried block frame by frame. Each update first casts a ray down to place the shadow and
 * measure the floor distance; a held box then glides towards its target and stops there, while a
 * free one uses that distance to detect a landing and then checks whether it is lost. `fallHeight`
 * links the two paths: carrying keeps it at the current height, so a fall is measured from the
 * point of release. `velocity` links them too, holding the last carry step's speed until the
 * release hands it to the body.
 */
#include "game/level/Box.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/Sonorize2D.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"

#include <cmath>
#include <limits>

namespace fp::game {

namespace {
constexpr float kShadowRayLength = 10.0f;  // world units searched below the box

// Resolves the references in order and leaves out the null ones, so the result can be shorter than
// the list or empty.
std::vector<fp::audio::AudioClip*> Clips(const std::vector<fp::Ref<fp::audio::AudioClip>>& refs) {
  std::vector<fp::audio::AudioClip*> out;
  for (const auto& r : refs)
    if (fp::audio::AudioClip* c = r.get()) out.push_back(c);
  return out;
}

bool Finite(const fp::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Box::Reflect(fp::TypeBuilder<Box>& t) {
  t.Field("m_DropParticles", &Box::m_DropParticles)
      .Field("m_DropHeight", &Box::m_DropHeight)
      .Field("m_DropDestroy", &Box::m_DropDestroy)
      .Field("m_HoldingSounds", &Box::m_HoldingSounds)
      .Field("m_ReleasingSounds", &Box::m_ReleasingSounds)
      .Field("m_DropSounds", &Box::m_DropSounds)
      .Field("m_ShadowTemplate", &Box::m_ShadowTemplate)
      .Field("m_ShadowLayer", &Box::m_ShadowLayer)
      .Field("m_ShadowOffset", &Box::m_ShadowOffset);
}

void Box::SetIsHolding(bool value) {
  if (value == _isHolding) return;
  _isHolding = value;
  if (fp::Rigidbody* body = rigidbody()) {
    // Dynamic first: a kinematic body ignores velocity writes.
    body->SetIsKinematic(value);
    if (!value) body->SetVelocity(velocity);
  }
  // Cleared once handed over, so that a box picked up and let go again before any carry step does
  // not inherit the speed of the previous throw.
  if (!value) velocity = fp::Vector3(0);
  Sonorize2D::Play(Clips(value ? m_HoldingSounds : m_ReleasingSounds), transform()->position(), 1.0f, 0.0f, {});
}

void Box::Start() {
  fp::Transform* t = transform();
  startPosition = t->position();
  startRotation = t->rotation();
  // A box placed in the air counts its first fall from its start height.
  fallHeight = startPosition.y;
  allowedBounds = GameLogic::Instance()->GetLevelBounds();
  settings = GameConstants::Instance();
  timer = 0.0f;
  resetTime = 1.0f;
  if (fp::GameObject* templ = m_ShadowTemplate.get()) {
    fp::GameObject* made = fp::Instantiate(templ);
    // The copy is shown even when the template itself is kept inactive.
    made->SetActive(true);
    shadown = made;
    shadownTransform = made->transform();
  } else {
    fp::Log::Error("[ERROR] [BOX] \"{}\" has no shadow template (m_ShadowTemplate)", gameObject()->name());
  }
}

void Box::OnEnable() { ShowShadow(true); }
void Box::OnDisable() { ShowShadow(false); }

void Box::OnDestroy() {
  // The shadow is not the box's child: it would outlive the box otherwise.
  if (fp::GameObject* s = shadown.get()) fp::Object::Destroy(s);
}

void Box::ShowShadow(bool shown) {
  if (fp::GameObject* s = shadown.get()) s->SetActive(shown);
}

float Box::UpdateShadow() {
  const fp::Vector3 origin = transform()->position();
  fp::RaycastHit hit;
  const bool found = fp::Physics::Raycast(origin, fp::Vector3(0, -1, 0), hit, kShadowRayLength, m_ShadowLayer,
                                          fp::QueryTriggerInteraction::Collide);
  fp::Transform* st = shadownTransform.get();
  if (!found) {
    ShowShadow(false);
    // The largest float fails the grounded test against any ordinary BoxRadius, so no floor in
    // reach means airborne.
    return std::numeric_limits<float>::max();
  }
  if (st) {
    // The shadow's forward axis points into the surface. The up hint is the x axis because on a
    // flat floor the normal lies along y, and a y hint would be parallel to the forward axis.
    st->SetPositionAndRotation(hit.point + hit.normal * m_ShadowOffset,
                               fp::math::LookRotation(-hit.normal, fp::Vector3(1, 0, 0)));
    ShowShadow(true);
  }
  return hit.distance;
}

void Box::Update() {
  const float d = UpdateShadow();
  const float y = transform()->position().y;
  GameConstants* s = settings.get();
  if (!s) return;  // not started yet
  if (_isHolding) {
    fallHeight = y;
    UpdatePosition(s->BoxSpeedRate);
    return;
  }
  const bool grounded = d <= s->BoxRadius;
  // Only a change of state counts, so a resting box does not land again each frame. The flag is
  // left alone while the box is held.
  if (grounded != _isGounded) {
    _isGounded = grounded;
    if (grounded) Land(y);
  }
  ResetLocation();
}

void Box::Land(float y) {
  // With the default 0.5, a fall from 2.0 to 1.4 is hard (0.6), while one from 2.0 to 1.75 is
  // silent and raises no dust.
  if (fallHeight - y >= m_DropHeight) {
    const fp::Vector3 at = transform()->position();
    Sonorize2D::Play(Clips(m_DropSounds), at, 1.0f, 0.0f, {});
    if (fp::GameObject* templ = m_DropParticles.get()) {
      fp::GameObject* dust = fp::Instantiate(templ);
      dust->transform()->SetPositionAndRotation(at, fp::Quaternion(1, 0, 0, 0));
      fp::Object::Destroy(dust, m_DropDestroy);
    }
  }
  fallHeight = y;
}

void Box::UpdatePosition(fp::Vector2 movingRate) {
  fp::Transform* t = transform();
  const fp::Vector3 current = t->position();
  fp::Vector3 next;
  // The index i % 2 picks movingRate.x for x and z, and movingRate.y for y. From (0, 0, 0) to (10,
  // 4, 0) with rates (0.2, 0.5) the step ends at (2, 2, 0).
  for (int i = 0; i < 3; ++i) next[i] = fp::math::Lerp(current[i], _targetPosition[i], movingRate[i % 2]);
  // A paused frame (time scale 0) still glides, but has no speed to hand on.
  const float dt = fp::Time::deltaTime();
  velocity = dt > 0.0f ? (next - current) / dt : fp::Vector3(0);
  // An overflowing division must not reach the rigidbody on release.
  if (!Finite(velocity)) velocity = fp::Vector3(0);
  t->SetPosition(next);
}

bool Box::IsLost(const fp::Vector3& position) const {
  const GameConstants* s = settings.get();
  const float floor = s ? s->BoxFloorPlaneHeight : 0.0f;
  return !allowedBounds.Contains(position) || position.y <= floor;
}

void Box::ResetLocation() {
  fp::Transform* t = transform();
  if (!IsLost(t->position())) {
    timer = 0.0f;
    return;
  }
  timer += fp::Time::deltaTime();
  // At 0.25 s a frame the fourth lost frame brings the timer to 1.0 and the box returns; a single
  // frame back inside starts the count again at zero.
  if (timer < resetTime) return;
  velocity = fp::Vector3(0);
  if (fp::Rigidbody* body = rigidbody()) {
    body->SetVelocity(fp::Vector3(0));
    body->SetAngularVelocity(fp::Vector3(0));
  }
  t->SetPositionAndRotation(startPosition, startRotation);
  timer = 0.0f;
}

}  // namespace fp::game
