#pragma once
// Breadth-first search over the states of a Puzzle for the shortest plan (the
// fewest player actions) that plants a flag, and an analysis of the whole
// state space reachable from the puzzle's state.
//
// A state is the hero's region and plate, the key it holds, the keys gone, the
// doors' locks, the switches, the lifts' steps and the crates' places. The
// model of the game's rules it follows:
// - The hero walks anywhere its region joins through open passages; walking
//   onto a key takes it when the hero holds none; walking to a locked door
//   with a key that opens it opens it and uses the key up; walking to an empty
//   flag place plants the flag, which ends the level.
// - A plate is pressed while the hero or a crate rests on it. The hero walking
//   off a plate with no release delay has already let it go (its doors are as
//   released for that walk); off a timed plate it makes the one walk with the
//   plate still pressed, and the plate lets go behind it. A plate with `once`
//   never lets go.
// - A lever is tapped from anywhere; a crate is carried from anywhere (the
//   finger lifts it); a lift free of switches is dragged to any of its steps,
//   the hero riding along when on its deck.
//
// Figures: the plan's length; dead ends, states reachable from the start from
// which no flag can be planted any more; decision points, states from which
// more than one useful action (one that changes more than where the hero
// stands, and leads to a state from which the flag can still be planted)
// leads on.

#include "game/solver/Puzzle.h"
#include "game/solver/PuzzleAction.h"

#include <vector>

namespace fp::game::solver {

class Solver {
public:
  struct Analysis {
    bool solved = false;
    bool complete = true;  // false when the search stopped at maxStates
    std::vector<PuzzleAction> plan;  // a shortest plan; empty when not solved
    int states = 0;          // reachable from the start
    int deadEnds = 0;
    int decisionPoints = 0;
    // The first dead end found, in the order of the search, with the actions
    // that lead there from the start (empty when there is none).
    std::vector<PuzzleAction> toFirstDeadEnd;
  };

  explicit Solver(Puzzle puzzle, int maxStates = 500000);

  const Puzzle& puzzle() const { return puzzle_; }
  // A shortest plan, searched until the first state that plants a flag.
  // Empty when the flag cannot be planted (or the search ran out of states).
  std::vector<PuzzleAction> Plan() const;
  // The whole reachable state space: the plan and the figures.
  Analysis Analyse() const;

  // Where the hero stands and the lifts rest before each action of `plan` and
  // after its last (one more entry than actions); it stops short at the first
  // action that cannot be made from the state before it.
  struct Moment {
    int region = -1;
    std::vector<int> liftSteps;
  };
  std::vector<Moment> Trace(const std::vector<PuzzleAction>& plan) const;

private:
  Puzzle puzzle_;
  int maxStates_;
};

}  // namespace fp::game::solver
