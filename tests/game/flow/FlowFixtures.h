#pragma once
// The flow tests' world: three empty scenes "A", "B" and "C" that count their
// loads, the input service (state set by hand), the UI event system, and a fade
// transition built in code (a cover image on a child, a sound clip).

#include "tests/support/TestWorld.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace fp {
class InputService;
}

namespace fp::game {
class TransitionFade;
}

namespace fp::game::test {

struct SceneEvent {
  std::string what;  // "load <name>" or "unload <name>"
  double realtime;
  int frame;
};

class FlowTest : public ::testing::Test {
protected:
  FlowTest();

  // A fade transition of `duration` seconds with a black cover and a fade sound;
  // made inactive, filled in, then activated, as a copy of a template would be.
  TransitionFade* MakeFade(float duration = 2.0f);
  // MakeFade, then steps until it is current.
  TransitionFade* MakeReadyFade(float duration = 2.0f);

  double now();
  // Steps until the virtual clock reads at least `realtime`.
  void StepUntil(double realtime);
  // Steps until `events` holds an entry starting with `what`; false after `limit` frames.
  bool StepUntilEvent(const std::string& what, int limit = 400);
  const SceneEvent* FindEvent(const std::string& what) const;
  static float Alpha(const TransitionFade* fade);
  static bool CoverShown(const TransitionFade* fade);
  bool Loaded(const std::string& scene) const;
  std::string ActiveScene() const;

  // Declared before the world: its shutdown still raises scene events.
  std::map<std::string, int> builds;  // times each scene was built
  std::vector<SceneEvent> events;
  fp::test::TestWorld world;
  fp::InputService* input = nullptr;
};

}  // namespace fp::game::test
