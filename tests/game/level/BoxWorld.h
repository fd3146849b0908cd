#pragma once
// Boxes for the level controller's small headless level (GameLogicTestSupport.h):
// each one as the box prefab has it (physics layer 8, a dynamic body, a 0.8 m
// box collider centred on its pivot, so a resting box's pivot is 0.4 above the
// floor), with a shadow template, a dust template and one clip in each of its
// three sound lists. The level's bounds reach from y -0.2 to 1 and over x
// [-5.5, 5.5], z [-5.5, 15.5]; its floor's top is at y 0 over x, z in [-5, 5].

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace fp {
class GameObject;
}
namespace fp::audio {
class AudioClip;
}

namespace fp::game {
class Box;
}

namespace fp::game::box_test {

inline constexpr int kBoxLayer = 8;
inline constexpr float kBoxSize = 0.8f;
inline constexpr float kRestHeight = kBoxSize / 2;  // pivot height of a box resting on the floor

struct BoxKit {
  // Templates and clips live in a dormant scene made on first use in each context.
  BoxKit();
  fp::GameObject* shadowTemplate = nullptr;
  fp::GameObject* dustTemplate = nullptr;
  fp::audio::AudioClip* holding = nullptr;
  fp::audio::AudioClip* releasing = nullptr;
  fp::audio::AudioClip* drop = nullptr;

  // A box at `at` (world); `configure` runs before the object wakes.
  Box* Spawn(const std::string& name, const fp::Vector3& at, const std::function<void(Box&)>& configure = {});
  // One-shot sound emitters of `clip` alive now; dust instances alive now.
  static int Playing(const fp::audio::AudioClip* clip);
  int DustCount() const;
};

}  // namespace fp::game::box_test
