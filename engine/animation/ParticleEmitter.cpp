/*
 * Simulates billboard particles on the CPU. Step ages and moves the living first and then emits
 * from bursts and the rate, so a new particle is not moved until the following step. Spawn creates
 * each particle within the m_MaxParticles limit, and Refresh derives its current size and colour
 * from its age. Enabling registers the emitter with AnimationService, and disabling removes it and
 * clears its particles. Billboards turns the live set into world positions for drawing.
 */
#include "engine/animation/ParticleEmitter.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/NamedEnumRead.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace fp {

FP_NAMED_ENUM_READER(ParticleSimulationSpace,
                     {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}})

void ParticleBurst::Reflect(StructBuilder<ParticleBurst>& s) {
  s.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleEmitter::Reflect(TypeBuilder<ParticleEmitter>& t) {
  t.Field("m_PlayOnAwake", &ParticleEmitter::m_PlayOnAwake)
      .Field("m_Looping", &ParticleEmitter::m_Looping)
      .Field("m_Duration", &ParticleEmitter::m_Duration)
      .Field("m_MaxParticles", &ParticleEmitter::m_MaxParticles)
      .Field("m_StartLifetime", &ParticleEmitter::m_StartLifetime)
      .Field("m_StartSpeed", &ParticleEmitter::m_StartSpeed)
      .Field("m_StartSize", &ParticleEmitter::m_StartSize)
      .Field("m_StartColor", &ParticleEmitter::m_StartColor)
      .Field("m_RateOverTime", &ParticleEmitter::m_RateOverTime)
      .Field("m_Bursts", &ParticleEmitter::m_Bursts)
      .Field("m_Direction", &ParticleEmitter::m_Direction)
      .Field("m_ConeAngle", &ParticleEmitter::m_ConeAngle)
      .Field("m_ShapeRadius", &ParticleEmitter::m_ShapeRadius)
      .Field("m_Gravity", &ParticleEmitter::m_Gravity)
      .Field("m_SimulationSpace", &ParticleEmitter::m_SimulationSpace)
      .Field("m_ColorOverLifetime", &ParticleEmitter::m_ColorOverLifetime)
      .Field("m_SizeOverLifetime", &ParticleEmitter::m_SizeOverLifetime)
      .Field("m_UseUnscaledTime", &ParticleEmitter::m_UseUnscaledTime)
      .Field("m_Sprite", &ParticleEmitter::m_Sprite)
      .Field("m_Atlas", &ParticleEmitter::m_Atlas)
      .Field("m_SpriteName", &ParticleEmitter::m_SpriteName)
      .Field("m_Material", &ParticleEmitter::m_Material)
      .Field("m_SortingLayer", &ParticleEmitter::m_SortingLayer)
      .Field("m_SortingOrder", &ParticleEmitter::m_SortingOrder)
      .Operation("Play", &ParticleEmitter::Play)
      .Call("Stop", [](ParticleEmitter& e) { e.Stop(); })
      .Operation("Clear", &ParticleEmitter::Clear)
      .Operation("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::OnEnable() {
  AnimationService::Current().Add(this);
  // Gradient::Evaluate relies on keys sorted by time, so this comes before Play and any spawning.
  // The stable sort keeps keys of equal time in authored order, which preserves hard colour steps.
  std::stable_sort(m_ColorOverLifetime.keys.begin(), m_ColorOverLifetime.keys.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
  if (m_PlayOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
  if (AnimationService* s = AnimationService::Find()) s->Remove(this);
  Stop(true);
}

// Spawns nothing itself: cycleFresh_ makes bursts at time 0 due in the next Step. Dropping the
// carry stops a restart from inheriting part of a particle.
void ParticleEmitter::Play() {
  playing_ = true;
  cycleTime_ = 0;
  cycleFresh_ = true;
  emitCarry_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) { Spawn(count); }

void ParticleEmitter::Simulate(float deltaTime) { Step(deltaTime); }

void ParticleEmitter::Refresh(Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  const Color k = m_ColorOverLifetime.Evaluate(t);
  p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
  p.size = p.startSize * (m_SizeOverLifetime.keys().empty() ? 1.0f : m_SizeOverLifetime.Evaluate(t));
}

void ParticleEmitter::Spawn(int count) {
  // The max covers a limit lowered below the live count. Particles that do not fit are dropped,
  // not queued.
  const int room = std::max(0, m_MaxParticles - particleCount());
  count = std::min(count, room);
  if (count <= 0) return;
  AnimationService& random = AnimationService::Current();
  // A frame around the cone's axis.
  const Vector3 axis = math::Normalized(m_Direction) == Vector3(0) ? Vector3(0, 1, 0) : math::Normalized(m_Direction);
  // A helper nearly parallel to the axis would make the cross product almost zero, so a steep axis
  // uses X instead of Y.
  const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  const Vector3 u = math::Normalized(glm::cross(helper, axis));
  const Vector3 v = glm::cross(axis, u);
  // Drawing the cosine evenly, not the angle, avoids crowding at the axis. A 25 degree cone draws
  // cosTheta from about 0.906 to 1; 180 degrees covers the whole sphere.
  const float cosCone = std::cos(std::clamp(m_ConeAngle, 0.0f, 180.0f) * math::kDeg2Rad);
  Transform* tr = transform();
  const bool world = m_SimulationSpace == ParticleSimulationSpace::World;
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Uniform over the cone's spherical cap.
    const float cosTheta = 1 - random.Random01() * (1 - cosCone);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Random01() * 6.28318530718f;
    const Vector3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
    Vector3 start(0);
    if (m_ShapeRadius > 0) {
      // Draws from the enclosing cube until the point falls inside the unit sphere, which fills
      // the volume evenly.
      do {
        start = Vector3(random.RandomRange(-1, 1), random.RandomRange(-1, 1), random.RandomRange(-1, 1));
      } while (glm::dot(start, start) > 1);
      start *= m_ShapeRadius;
    }
    const float speed = random.RandomRange(m_StartSpeed.x, m_StartSpeed.y);
    p.lifetime = std::max(1e-4f, random.RandomRange(m_StartLifetime.x, m_StartLifetime.y));
    p.startSize = random.RandomRange(m_StartSize.x, m_StartSize.y);
    p.startColor = m_StartColor;
    // World particles take the emitter's transform once, at birth, and then ignore its movement;
    // local ones keep following it through Billboards.
    if (world) {
      p.position = tr->TransformPoint(start);
      p.velocity = tr->TransformDirection(dir) * speed;
    } else {
      p.position = start;
      p.velocity = dir * speed;
    }
    // Without this the particle would show its default size and colour until the next Step.
    Refresh(p);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Step(float dt) {
  // Negative and NaN steps become 0. A zero step still fires the time 0 bursts of a fresh cycle.
  if (!(dt > 0)) dt = 0;
  const Vector3 gravity = m_SimulationSpace == ParticleSimulationSpace::World
                              ? m_Gravity
                              : transform()->InverseTransformDirection(m_Gravity);
  // Age and move the living; the dead leave in order.
  size_t w = 0;
  // Compacts in place: w never passes r, so no unread particle is overwritten and the order is
  // kept.
  for (size_t r = 0; r < particles_.size(); ++r) {
    Particle p = particles_[r];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    Refresh(p);
    particles_[w++] = p;
  }
  particles_.resize(w);

  // Emission, cycle by cycle so that bursts at a cycle's start fire in every cycle.
  const float duration = std::max(m_Duration, 0.01f);
  // A long step may span several cycles. The loop stops after 1000 of them, which bounds the work
  // when the duration is tiny.
  float remaining = dt;
  for (int guard = 0; playing_ && guard < 1000; ++guard) {
    const float step = std::min(remaining, duration - cycleTime_);
    const float from = cycleTime_, to = cycleTime_ + step;
    // The window excludes its start, so a burst on the border of two steps fires once; a fresh
    // cycle includes it. With a duration of 5, a 2 second step from 4 covers (4, 5] and then [0,
    // 1].
    for (const ParticleBurst& b : m_Bursts)
      if ((cycleFresh_ ? b.time >= from : b.time > from) && b.time <= to) Spawn(b.count);
    cycleFresh_ = false;
    // The fraction is carried between steps: at a rate of 10 and steps of 0.016 s it grows by
    // 0.16, and the seventh step reaches 1.12, spawns one and keeps 0.12.
    emitCarry_ += std::max(0.0f, m_RateOverTime) * step;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Spawn(n);
    cycleTime_ = to;
    remaining -= step;
    if (cycleTime_ < duration) break;
    if (!m_Looping) {
      playing_ = false;
      break;
    }
    cycleTime_ = 0;
    cycleFresh_ = true;
    // Ending exactly on the border leaves cycleFresh_ set, so the new cycle's time 0 bursts fire
    // in the next step.
    if (remaining <= 0) break;
  }
}

// Replaces the contents of out, so a caller can reuse one vector. Only positions are transformed;
// sizes pass through unscaled.
void ParticleEmitter::Billboards(std::vector<ParticleBillboard>& out) const {
  out.clear();
  out.reserve(particles_.size());
  const bool world = m_SimulationSpace == ParticleSimulationSpace::World;
  const Transform* tr = transform();
  for (const Particle& p : particles_)
    out.push_back({world ? p.position : tr->TransformPoint(p.position), p.size, p.color});
}

}  // namespace fp
