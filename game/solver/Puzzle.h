#pragma once
// A level reduced to what decides its solution: regions of walkable floor, the
// passages between them (always open, a doorway pair whose two doors must both
// be unlocked, or a lift's link that meets a floor at one of the lift's steps),
// doors with their key ids and locks, keys, flag places, pressure plates and
// levers with the doors and lifts they drive, lifts with their steps, crates and
// the plates they can be carried to, and the hero's start.
//
// Indices refer into the vectors of the same puzzle. Made from a running level
// by PuzzleBuilder, or read from a JSON description (tests, hand-made puzzles).

#include "engine/io/Expected.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace fp::game::solver {

struct Puzzle {
  struct Region {
    std::string name;
    fp::Vector3 point{0};  // a point of it on the mesh (where a walk there is aimed)
  };
  enum class PassageKind { Walk, Doorway, Lift };
  struct Passage {
    PassageKind kind = PassageKind::Walk;
    int a = -1, b = -1;      // regions
    int doorA = -1, doorB = -1;  // Doorway: both must be unlocked
    int lift = -1, step = 0;     // Lift: open while that lift rests at that step...
    int otherLift = -1, otherStep = 0;  // ...and, lift to lift, the other at its step
  };
  struct Door {
    std::string name;
    int id = 0;  // the key id that opens it (a key of negative id opens any door)
    bool locked = false;
    int region = -1;  // where its pivot stands: the hero unlocks it from there
    fp::Vector3 point{0};  // its pivot (world), where a tap sends the hero to it
  };
  struct Key {
    std::string name;
    int id = -1;
    int region = -1;
    bool taken = false;  // picked up or used before the state the puzzle was made in
    fp::Vector3 point{0};
  };
  struct Flag {
    std::string name;
    int region = -1;
    fp::Vector3 point{0};
  };
  // A lever (tapped from anywhere) or a pressure plate (pressed while the hero
  // or a crate is on it). Each change flips the lock of its doors and sends its
  // lifts to the end opposite the one they were last sent to.
  struct Switch {
    std::string name;
    bool plate = false;
    bool pressed = false;
    int region = -1;  // plates: the floor the plate lies on
    bool once = false;              // plates: never released again
    float releaseDelay = 0.0f;      // plates: seconds a release waits (a timed plate)
    std::vector<int> doors, lifts;
    fp::Vector3 point{0};  // where a tap lands on it (a lever's collider, a plate's middle)
  };
  struct Lift {
    std::string name;
    int deck = -1;  // the region of its deck
    int minStep = -1, maxStep = 1, step = 0;
    bool sentToMax = false;  // the end a switch last sent it to
    bool draggable = true;   // false when a switch drives it
    float stepHeight = 1.5f;  // world units a step; the deck region's point is its top at `step`
  };
  // A crate: on a plate (`plate`) or on plain floor (-1). `reach` lists the
  // places it can be carried to (plate indices, -1 for plain floor); carrying
  // needs no walk, as the finger lifts it anywhere on screen.
  struct Crate {
    std::string name;
    int plate = -1;
    std::vector<int> reach;
    // Places from which it cannot be lifted any more (fallen out of reach).
    std::vector<int> stuckOn;
  };
  struct Hero {
    int region = -1;
    int plate = -1;  // the plate it stands on, or -1
    int heldKey = -1;
    bool hasFlag = true;
  };

  std::vector<Region> regions;
  std::vector<Passage> passages;
  std::vector<Door> doors;
  std::vector<Key> keys;
  std::vector<Flag> flags;
  std::vector<Switch> switches;
  std::vector<Lift> lifts;
  std::vector<Crate> crates;
  Hero hero;
  // Heroes beyond the first, which do not follow taps: a level with one can
  // only be completed if it was planted already.
  int idleHeroes = 0;

  // Checks the indices and sizes; an empty string when sound, else the fault.
  std::string Check() const;

  // A puzzle from its JSON text (see the content note at the end); errors name
  // `what` (the file) and the JSON path of the fault.
  static fp::Expected<Puzzle> FromJson(const std::string& text, const std::string& what);
};

}  // namespace fp::game::solver

// JSON form (every list optional; names index the lists):
// {"regions": [{"name": "meadow", "point": [0, 0, 0]}, ...],
//  "passages": [{"a": "meadow", "b": "yard"},
//               {"a": "meadow", "b": "ledge", "doors": ["Gate", "Gate Far"]},
//               {"a": "lift", "b": "ledge", "lift": "Lift", "step": 1}],
//  "doors": [{"name": "Gate", "id": 1, "locked": true, "region": "meadow"}],
//  "keys": [{"name": "Coral Key", "id": 1, "region": "meadow"}],
//  "flags": [{"name": "Flag", "region": "yard"}],
//  "switches": [{"name": "Plate", "plate": true, "region": "meadow", "once": false, "delay": 0,
//                "doors": ["Gate"], "lifts": []}],
//  "lifts": [{"name": "Lift", "deck": "lift", "min": 0, "max": 2, "step": 0, "draggable": true}],
//  "crates": [{"name": "Crate", "plate": null, "reach": ["Plate", null], "stuck": []}],
//  "hero": {"region": "meadow"}}
