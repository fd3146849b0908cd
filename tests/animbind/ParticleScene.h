#pragma once
// The particle tests' scene, built in code:
// - a perspective camera at (0, 8, -4.6) looking at the origin (about 60 degrees
//   down, so a quad that did not face it would show squashed), dark background;
// - a 64 x 32 texture, its left half opaque white and its right half clear, cut
//   by the atlas "Particles" into "Dot" (left) and "Hole" (right);
// - the emitter "Burst" at the origin: one burst of 8 particles flying up and
//   out at 3 units a second for 5 s, 0.3 units, tinted kTint, drawing "Dot";
// - the emitter "Single" at (2.5, 0, 0): one still particle of 0.8 units,
//   emitted by the test (Emit), sorting order 1.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace fp {
class Camera;
class ParticleEmitter;
class SpriteAtlas;
class Texture2D;
}  // namespace fp

namespace fp::test {

struct ParticleScene {
  static constexpr Color kTint{0.2f, 0.6f, 1.0f, 1.0f};
  static constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1.0f};
  static inline const Vector3 kSingleAt{2.5f, 0, 0};

  Camera* camera = nullptr;
  Texture2D* texture = nullptr;
  SpriteAtlas* atlas = nullptr;
  ParticleEmitter* burst = nullptr;
  ParticleEmitter* single = nullptr;

  // Makes the objects in the active scene; the assets live until the context ends.
  void Create();
};

}  // namespace fp::test
