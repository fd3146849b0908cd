#pragma once
// A minimal particle system: billboards emitted at a rate and in bursts from a
// sphere around the object, flying out within a cone, pulled by gravity, living
// a random lifetime, their colour and size following curves over their life.
// It simulates; what each particle shows (a sprite, a material, sorting) is
// authored here as asset references, and the render bridge (engine/animbind)
// draws the live particles as camera-facing quads.
//
//   {"type": "ParticleEmitter", "fields": {"m_PlayOnAwake": false, "m_RateOverTime": 0,
//     "m_Atlas": {"asset": "Textures/Props.atlas.json"}, "m_SpriteName": "QuestionMark",
//     "m_StartLifetime": [1, 1], "m_StartSpeed": [0.5, 0.5], "m_StartSize": [0.3, 0.3],
//     "m_ColorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}}}
//
// Particles advance in the animation step (after Update, before LateUpdate) by
// game time, or real time with `m_UseUnscaledTime`. Deactivating the object
// clears them; enabling it again plays when `m_PlayOnAwake` is set.

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/NamedEnum.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fp {

enum class ParticleSimulationSpace : int { Local = 0, World = 1 };
FP_NAMED_ENUM_CODEC(ParticleSimulationSpace);

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of `m_Duration`
  int count = 1;
  static void Reflect(StructBuilder<ParticleBurst>& s);
};

struct Particle {
  Vector3 position{0};  // in the simulation space (local to the emitter, or world)
  Vector3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor = Color::White();
  float size = 1;  // this step's size and colour, after the over-life curves
  Color color = Color::White();
};

// What the renderer needs of one particle: world position, size, colour.
struct ParticleBillboard {
  Vector3 position{0};
  float size = 1;
  Color color = Color::White();
};

class ParticleEmitter : public Behaviour {
  FP_OBJECT(ParticleEmitter, Behaviour)
public:
  // Starts (or restarts) the emission cycle; particles alive stay.
  void Play();
  // Stops emitting; live particles play out, unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now, playing or not (up to m_MaxParticles).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The live particles in world space.
  void Billboards(std::vector<ParticleBillboard>& out) const;
  // Advances by `deltaTime` now, as the animation step does. For tools and tests.
  void Simulate(float deltaTime);

  // Authored.
  bool m_PlayOnAwake = true;
  bool m_Looping = true;
  float m_Duration = 5;  // seconds of one emission cycle
  int m_MaxParticles = 100;
  Vector2 m_StartLifetime{1, 1};  // seconds, random in [min, max]
  Vector2 m_StartSpeed{1, 1};     // units per second
  Vector2 m_StartSize{0.1f, 0.1f};
  Color m_StartColor = Color::White();
  float m_RateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> m_Bursts;
  Vector3 m_Direction{0, 1, 0};  // local axis of the emission cone
  float m_ConeAngle = 25;        // degrees between the axis and the cone's edge
  float m_ShapeRadius = 0;       // particles start within this sphere around the object
  Vector3 m_Gravity{0, 0, 0};    // world units per second squared
  ParticleSimulationSpace m_SimulationSpace = ParticleSimulationSpace::Local;
  Gradient m_ColorOverLifetime;      // multiplies the start colour; empty: white
  AnimationCurve m_SizeOverLifetime; // multiplies the start size over 0..1 of life; empty: 1
  bool m_UseUnscaledTime = false;
  // The look of a particle. The sprite is a Sprite asset, else the sprite named
  // `m_SpriteName` in the atlas `m_Atlas`; none draws plain squares. The material
  // (none: the renderer's default alpha-blended sprite material) is tinted by the
  // particle's colour. References stay untyped here: this module does not know
  // the renderer's types, the bridge checks them.
  Ref<Object> m_Sprite;
  Ref<Object> m_Atlas;
  std::string m_SpriteName;
  Ref<Object> m_Material;
  int m_SortingLayer = 0;  // as a renderer's: transparent draws sort by layer, order, distance
  int m_SortingOrder = 0;

  static void Reflect(TypeBuilder<ParticleEmitter>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class AnimationService;
  void Step(float deltaTime);
  void Spawn(int count);
  void Refresh(Particle& p) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  bool cycleFresh_ = true;  // the cycle has just begun: bursts at its start are due
  float emitCarry_ = 0;  // fraction of a particle owed by the rate
  int serviceSlot_ = -1;
};

}  // namespace fp
