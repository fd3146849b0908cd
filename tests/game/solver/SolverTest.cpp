// The solver on small hand-made puzzles (tests/data/solver): the plans it finds,
// the dead ends it reports, and plans from a state part-way through.

#include "game/solver/Puzzle.h"
#include "game/solver/Solver.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fp::game::solver {
namespace {

Puzzle Load(const std::string& file) {
  const char* data = std::getenv("FLAGPEAK_TEST_DATA");
  const std::string path = std::string(data ? data : "tests/data") + "/solver/" + file;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  fp::Expected<Puzzle> p = Puzzle::FromJson(text.str(), path);
  EXPECT_TRUE(p.ok()) << p.error();
  return p.ok() ? std::move(p).value() : Puzzle{};
}

std::vector<std::string> Lines(const Puzzle& p, const std::vector<PuzzleAction>& plan) {
  std::vector<std::string> out;
  for (const PuzzleAction& a : plan) out.push_back(a.Describe(p));
  return out;
}

using Plan = std::vector<std::string>;

TEST(Solver, FindsTheKnownShortestPlans) {
  struct Case {
    const char* file;
    Plan plan;
  };
  const Case cases[] = {
      {"keys.json", {"take Teal Key", "unlock Teal Door", "plant the flag at Flag Place"}},
      {"wrong_door.json", {"take Gold Key", "unlock Teal Door", "plant the flag at Flag Place"}},
      {"crate.json", {"carry Crate onto Gate Plate", "plant the flag at Flag Place"}},
      {"timed.json", {"stand on Timed Plate", "plant the flag at Flag Place"}},
      {"lift.json", {"walk to deck", "drag Lift to step 1", "plant the flag at Flag Place"}},
  };
  for (const Case& c : cases) {
    const Puzzle p = Load(c.file);
    const Solver solver(p);
    EXPECT_EQ(Lines(p, solver.Plan()), c.plan) << c.file;
    const Solver::Analysis a = solver.Analyse();
    EXPECT_TRUE(a.solved && a.complete) << c.file;
    EXPECT_EQ(Lines(p, a.plan), c.plan) << c.file;
  }
}

TEST(Solver, ReportsDeadEndsWhereAChoiceStrandsTheHero) {
  // The one gold key spent on the ledge's door: no key is left for the summit's.
  const Puzzle wrong = Load("wrong_door.json");
  const Solver::Analysis w = Solver(wrong).Analyse();
  EXPECT_GT(w.deadEnds, 0);
  EXPECT_EQ(Lines(wrong, w.toFirstDeadEnd), (Plan{"take Gold Key", "unlock Coral Door"}));
  // The crate pushed off onto the pit's plate cannot be lifted again.
  const Puzzle crate = Load("crate.json");
  const Solver::Analysis c = Solver(crate).Analyse();
  EXPECT_GT(c.deadEnds, 0);
  EXPECT_EQ(Lines(crate, c.toFirstDeadEnd), (Plan{"carry Crate onto Pit Plate"}));
  // Either key first still leads on: the coral one opens its own door, then the
  // teal one is free to take. Both keys are a choice.
  const Solver::Analysis k = Solver(Load("keys.json")).Analyse();
  EXPECT_EQ(k.deadEnds, 0);
  EXPECT_GE(k.decisionPoints, 1);
}

TEST(Solver, FollowsTheRulesOfPlatesAndLifts) {
  // A plate with no release delay lets its door shut as the hero steps off.
  Puzzle instant = Load("timed.json");
  instant.switches[0].releaseDelay = 0.0f;
  const Solver::Analysis a = Solver(instant).Analyse();
  EXPECT_FALSE(a.solved);
  EXPECT_GT(a.deadEnds, 0);  // every state: nothing else opens the door
  // ...unless it never lets go.
  instant.switches[0].once = true;
  EXPECT_EQ(Lines(instant, Solver(instant).Plan()), (Plan{"stand on Timed Plate", "plant the flag at Flag Place"}));

  // A lift a lever drives is not dragged: the lever sends it to its other end.
  Puzzle lever = Load("lift.json");
  lever.lifts[0].draggable = false;
  lever.switches.push_back({"Lever", false, false, -1, false, 0.0f, {}, {0}});
  EXPECT_EQ(Lines(lever, Solver(lever).Plan()), (Plan{"walk to deck", "pull Lever", "plant the flag at Flag Place"}));
  // Along the plan: the hero boards on the floor, the lever sends the lift up
  // with him, and he steps off onto the terrace.
  const Solver leverSolver(lever);
  const std::vector<Solver::Moment> trace = leverSolver.Trace(leverSolver.Plan());
  ASSERT_EQ(trace.size(), 4u);
  const int floor = 0, terrace = 1, deck = 2;
  EXPECT_EQ(trace[0].region, floor);
  EXPECT_EQ(trace[1].region, deck);
  EXPECT_EQ(trace[1].liftSteps, std::vector<int>{0});
  EXPECT_EQ(trace[2].region, deck);
  EXPECT_EQ(trace[2].liftSteps, std::vector<int>{1});
  EXPECT_EQ(trace[3].region, terrace);
}

TEST(Solver, PlansFromAStatePartWayThrough) {
  // After each step of a shortest plan, the plan from the state it leads to
  // starts with the next step.
  const Puzzle start = Load("keys.json");
  Puzzle holding = start;
  holding.hero.heldKey = 1;  // the teal key in hand
  holding.keys[1].taken = true;
  const std::vector<PuzzleAction> rest = Solver(holding).Plan();
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.front().ObjectName(holding), "Teal Door");
  EXPECT_EQ(rest.size(), Solver(start).Plan().size() - 1);

  // The coral key in hand instead: the plan first spends it on its own door.
  Puzzle coral = start;
  coral.hero.heldKey = 0;
  coral.keys[0].taken = true;
  EXPECT_EQ(Lines(coral, Solver(coral).Plan()),
            (Plan{"unlock Coral Door", "take Teal Key", "unlock Teal Door", "plant the flag at Flag Place"}));
}

TEST(Puzzle, ReadsItsJsonFormAndNamesFaults) {
  fp::Expected<Puzzle> bad = Puzzle::FromJson(R"({"regions": [{"name": "a"}], "keys": [{"name": "K", "region": "b"}],
                                                 "hero": {"region": "a"}})",
                                              "bad.json");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "bad.json: /keys/0/region: no region named \"b\"");
  fp::Expected<Puzzle> nowhere = Puzzle::FromJson(R"({"regions": [{"name": "a"}]})", "nowhere.json");
  ASSERT_FALSE(nowhere.ok());
  EXPECT_EQ(nowhere.error(), "nowhere.json: the hero stands in no region");
  EXPECT_FALSE(Puzzle::FromJson("[1, 2]", "list.json").ok());
}

}  // namespace
}  // namespace fp::game::solver
