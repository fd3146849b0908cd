/*
 * Turns an action's kind, target and arg into words and tells whether it moves the hero. Describe
 * builds its line on ObjectName, which reads target as an index into whichever Puzzle list the
 * kind calls for.
 */
#include "game/solver/PuzzleAction.h"

#include "game/solver/Puzzle.h"

#include <fmt/format.h>

namespace fp::game::solver {

bool PuzzleAction::movesHero() const {
  return kind == Kind::Walk || kind == Kind::TakeKey || kind == Kind::Unlock || kind == Kind::StandOn ||
         kind == Kind::Plant;
}

std::string PuzzleAction::ObjectName(const Puzzle& p) const {
  // An index outside its list gives "?", so the default target of -1 can be named without reading
  // past the end.
  auto at = [&](const auto& list) -> std::string {
    return target >= 0 && target < static_cast<int>(list.size()) ? list[target].name : std::string("?");
  };
  switch (kind) {
    case Kind::Walk: return at(p.regions);
    case Kind::TakeKey: return at(p.keys);
    case Kind::Unlock: return at(p.doors);
    case Kind::StandOn:
    case Kind::Pull: return at(p.switches);
    case Kind::Carry: return at(p.crates);
    case Kind::Drag: return at(p.lifts);
    case Kind::Plant: return at(p.flags);
  }
  return "?";
}

std::string PuzzleAction::Describe(const Puzzle& p) const {
  const std::string name = ObjectName(p);
  switch (kind) {
    case Kind::Walk: return "walk to " + name;
    case Kind::TakeKey: return "take " + name;
    case Kind::Unlock: return "unlock " + name;
    case Kind::StandOn: return "stand on " + name;
    case Kind::Pull: return "pull " + name;
    case Kind::Carry:
      // With three switches, arg 2 names the last of them, while -1 or 3 falls through to the
      // wording for plain floor.
      return arg >= 0 && arg < static_cast<int>(p.switches.size())
                 ? fmt::format("carry {} onto {}", name, p.switches[arg].name)
                 : fmt::format("carry {} off the plates", name);
    case Kind::Drag: return fmt::format("drag {} to step {}", name, arg);
    case Kind::Plant: return "plant the flag at " + name;
  }
  return name;
}

}  // namespace fp::game::solver
