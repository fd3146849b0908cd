// A layout switched on late is rebuilt: now, some frames later, or at the next
// layout pass.

#include "tests/game/uinav/NavRig.h"

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/uinav/AutoRebuildLayout.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

// Counts the vertical passes a rebuild runs over it. Not a tracked controller, so
// only rebuilds of its rect reach it.
class CountingLayout : public fp::Behaviour, public fp::ILayoutGroup {
  FP_OBJECT(CountingLayout, fp::Behaviour)
public:
  int passes = 0;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { ++passes; }
};

}  // namespace

TEST(AutoRebuildLayout, RebuildsWhenEnabledAfterItsDelay) {
  struct Case {
    bool immediate;
    int delay;
    std::vector<int> passes;  // right after enabling, then after each frame
  };
  const Case cases[] = {
      {true, 0, {1, 1, 1, 1}},
      {true, 2, {0, 0, 1, 1}},
      {false, 0, {0, 1, 1, 1}},  // at the next frame's layout pass
      {false, 1, {0, 0, 1, 1}},  // marked in frame 1 after its layout pass: rebuilt in frame 2
  };
  for (const Case& k : cases) {
    fp::test::UIWorld ui;
    fp::GameObject* go = ui.Box("Layout", {640, 360}, {200, 200});
    auto* counter = go->AddComponent<CountingLayout>();
    go->SetActive(false);
    auto* rebuild = go->AddComponent<AutoRebuildLayout>();
    rebuild->m_Immediate = k.immediate;
    rebuild->m_Delay = k.delay;
    ui.world().Step();
    std::vector<int> seen;
    go->SetActive(true);
    seen.push_back(counter->passes);
    for (int f = 0; f < 3; ++f) {
      ui.world().Step();
      seen.push_back(counter->passes);
    }
    EXPECT_EQ(seen, k.passes) << "immediate " << k.immediate << " delay " << k.delay;
  }
}

}  // namespace fp::game::test
