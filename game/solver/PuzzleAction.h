#pragma once
// One player action of a plan: what the player taps or moves, in the terms of
// a Puzzle. Walking actions send the hero (a tap on a region's floor, a key, a
// door, a plate, a flag place); the others are done from anywhere (a tap on a
// lever, a crate carried by the finger, a lift dragged to a step).

#include <string>

namespace fp::game::solver {

struct Puzzle;

struct PuzzleAction {
  enum class Kind { Walk, TakeKey, Unlock, StandOn, Pull, Carry, Drag, Plant };
  Kind kind = Kind::Walk;
  int target = -1;  // region, key, door, switch (plate or lever), crate, lift or flag place
  int arg = 0;      // Carry: the place (plate index, -1 plain floor); Drag: the step

  // Walk, TakeKey, Unlock, StandOn and Plant move the hero.
  bool movesHero() const;
  // The name of the object the player taps or moves ("Coral Key", "Crate A").
  std::string ObjectName(const Puzzle& puzzle) const;
  // A line for reports: "take Coral Key", "carry Crate A onto Plate 1".
  std::string Describe(const Puzzle& puzzle) const;

  friend bool operator==(const PuzzleAction&, const PuzzleAction&) = default;
};

}  // namespace fp::game::solver
