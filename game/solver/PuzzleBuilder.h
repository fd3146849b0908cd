#pragma once
// Makes the Puzzle of the level running now (its controller, GameLogic, in the
// loaded scene) from its objects as they stand: the hero's place and key, the
// keys left, the doors' locks, the switches, the lifts' steps, the crates.
//
// Regions are the pieces of the navigation mesh that walking alone joins: the
// controller's mesh is built once more without the lifts' decks and with every
// link closed, and its polygons are grouped by plain paths (door links lie in
// the "Doorway" area, which the grouping leaves out). Each lift's deck is a
// region of its own. A lift's link meets a floor at a step when, with the deck
// moved there, floor lies under its far end (the lift's own probe) or another
// lift's deck does at one of that lift's steps. Afterwards the decks and links
// are put back and the mesh is rebuilt as it was.
//
// Crates can be carried onto every plate and off them (the finger reaches the
// whole level). Faults (no controller, no hero, an object off the mesh) come
// back as the error, naming the object.

#include "engine/io/Expected.h"
#include "game/solver/Puzzle.h"

namespace fp::game::solver {

class PuzzleBuilder {
public:
  static fp::Expected<Puzzle> FromLevel();
};

}  // namespace fp::game::solver
