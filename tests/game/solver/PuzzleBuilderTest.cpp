// The puzzle of a shipped level as it runs headless (content/, through the
// level tools' LevelWorld): its shortest plan from the start, and the hint
// after the hero has made the plan's first step in the running level.

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"
#include "game/level/Key.h"
#include "game/solver/PuzzleBuilder.h"
#include "game/solver/Solver.h"
#include "tools/levels/LevelWorld.h"

namespace fp::game::solver {
namespace {

std::vector<std::string> Lines(const Puzzle& p, const std::vector<PuzzleAction>& plan) {
  std::vector<std::string> out;
  for (const PuzzleAction& a : plan) out.push_back(a.Describe(p));
  return out;
}

Puzzle Build() {
  fp::Expected<Puzzle> p = PuzzleBuilder::FromLevel();
  EXPECT_TRUE(p.ok()) << p.error();
  return p.ok() ? std::move(p).value() : Puzzle{};
}

TEST(PuzzleBuilder, FirstLevelPlanAndTheHintAfterItsFirstStep) {
  fp::tools::LevelWorld world({.contentDir = FLAGPEAK_CONTENT_DIR});
  ASSERT_TRUE(world.Start("L01"));
  world.Step(3);
  const Puzzle start = Build();
  const std::vector<PuzzleAction> plan = Solver(start).Plan();
  EXPECT_EQ(Lines(start, plan), (std::vector<std::string>{"take Key Gold", "unlock Door Gate", "plant the flag at Flag Place"}));

  // The hero walks to the key in the running level and picks it up.
  std::vector<Key*> keys = fp::FindObjectsOfType<Key>();
  ASSERT_EQ(keys.size(), 1u);
  GameLogic* logic = fp::FindObjectsOfType<GameLogic>().front();
  ASSERT_TRUE(logic->MoveHeroHere(keys.front()->transform()->position()));
  for (int i = 0; i < 600 && !logic->GetHero()->holdingKey(); ++i) world.Step();
  ASSERT_NE(logic->GetHero()->holdingKey(), nullptr);
  world.Step(30);

  const Puzzle later = Build();
  const std::vector<PuzzleAction> rest = Solver(later).Plan();
  ASSERT_EQ(rest.size(), plan.size() - 1);
  EXPECT_EQ(rest.front().ObjectName(later), "Door Gate");
}

TEST(PuzzleBuilder, MovingPiecesOfTheQuarry) {
  struct Case {
    const char* scene;
    std::vector<std::string> plan;
  };
  const Case cases[] = {
      {"L09", {"carry Crate onto Plate", "plant the flag at Flag Place"}},
      {"L14", {"walk to the deck of Lift", "pull Lever", "plant the flag at Flag Place"}},
      // Dragged up a step at a time; the key on the middle floor first.
      {"L15",
       {"walk to the deck of Lift", "drag Lift to step 1", "take Key Coral", "walk to the deck of Lift",
        "drag Lift to step 2", "unlock Door Garden", "plant the flag at Flag Place"}},
      // Lift to lift: the far one comes down to meet the near one.
      {"L16",
       {"walk to the deck of Near Lift", "pull Lever", "walk to the deck of Far Lift", "pull Lever",
        "plant the flag at Flag Place"}},
  };
  for (const Case& c : cases) {
    fp::tools::LevelWorld world({.contentDir = FLAGPEAK_CONTENT_DIR});
    ASSERT_TRUE(world.Start(c.scene));
    world.Step(3);
    const Puzzle p = Build();
    const Solver::Analysis a = Solver(p).Analyse();
    EXPECT_EQ(Lines(p, a.plan), c.plan) << c.scene;
    EXPECT_EQ(a.deadEnds, 0) << c.scene;
  }
}

}  // namespace
}  // namespace fp::game::solver
