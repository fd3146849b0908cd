/*
 * Searches the states a Puzzle can get into, breadth first, one player action per step. Rules
 * holds the game's logic: Initial makes the starting State and Successors gives each action with
 * its settled result. Plan stops at the first planted flag, Analyse maps the states up to the
 * limit and looks back from the goals, and Trace replays a given plan. The searches keep states in
 * a node list with parent links and recognise repeats by State::Key.
 */
#include "game/solver/Solver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

namespace fp::game::solver {

namespace {

using Kind = PuzzleAction::Kind;

// Indices must lie in 0 to 63, as each set of keys, doors, switches or lifts is one 64-bit word.
// The 1 is widened first because a plain int could not be shifted that far.
uint64_t Bit(int i) { return uint64_t{1} << i; }

// What can change during play; everything fixed stays in the Puzzle. The two lists follow the
// order of p_.lifts and p_.crates, and a crate place of -1 is plain floor.
struct State {
  int region = -1;
  int plate = -1;
  int heldKey = -1;
  bool done = false;
  uint64_t keysGone = 0, locked = 0, pressed = 0, liftsSentToMax = 0;
  std::vector<int8_t> liftSteps;
  std::vector<int8_t> cratePlaces;

  // Packs the fields one by one, so padding bytes never make equal states differ. The lists keep
  // their length throughout a puzzle, so they need no separators. A new field that affects play
  // must be added here, or different states would be merged.
  std::string Key() const {
    std::string k;
    auto put = [&k](const void* p, size_t n) { k.append(static_cast<const char*>(p), n); };
    const int16_t r = static_cast<int16_t>(region);
    const int8_t small[3] = {static_cast<int8_t>(plate), static_cast<int8_t>(heldKey), static_cast<int8_t>(done)};
    put(&r, sizeof r);
    put(small, sizeof small);
    for (uint64_t v : {keysGone, locked, pressed, liftsSentToMax}) put(&v, sizeof v);
    put(liftSteps.data(), liftSteps.size());
    put(cratePlaces.data(), cratePlaces.size());
    return k;
  }
};

// Keeps a reference to the puzzle, which must outlive it. States are passed in and handed back, so
// one Rules serves a whole search.
class Rules {
public:
  explicit Rules(const Puzzle& p) : p_(p) {}

  State Initial() const {
    State s;
    s.region = p_.hero.region;
    s.plate = p_.hero.plate;
    s.heldKey = p_.hero.heldKey;
    // The key in hand counts as gone too, so it is not offered for taking again.
    for (size_t i = 0; i < p_.keys.size(); ++i)
      if (p_.keys[i].taken || static_cast<int>(i) == p_.hero.heldKey) s.keysGone |= Bit(static_cast<int>(i));
    for (size_t i = 0; i < p_.doors.size(); ++i)
      if (p_.doors[i].locked) s.locked |= Bit(static_cast<int>(i));
    for (size_t i = 0; i < p_.switches.size(); ++i)
      if (p_.switches[i].pressed) s.pressed |= Bit(static_cast<int>(i));
    for (size_t i = 0; i < p_.lifts.size(); ++i) {
      s.liftSteps.push_back(static_cast<int8_t>(p_.lifts[i].step));
      if (p_.lifts[i].sentToMax) s.liftsSentToMax |= Bit(static_cast<int>(i));
    }
    for (const Puzzle::Crate& c : p_.crates) s.cratePlaces.push_back(static_cast<int8_t>(c.plate));
    // The puzzle's own state may have a weight on a plate not yet pressed.
    Settle(s);
    return s;
  }

  // Every action that changes the state, with the state it leads to.
  std::vector<std::pair<PuzzleAction, State>> Successors(const State& s) const {
    std::vector<std::pair<PuzzleAction, State>> out;
    if (s.done) return out;
    const std::string self = s.Key();
    // Results are settled before the comparison, so an action that leaves everything as it was is
    // dropped.
    auto add = [&](PuzzleAction a, State next) {
      Settle(next);
      if (next.Key() != self) out.emplace_back(a, std::move(next));
    };

    // Walks start from the state as the hero steps off its plate: a plate with
    // no release delay has let go already; a timed one stays down for this walk.
    State walking = s;
    if (s.plate >= 0) {
      walking.plate = -1;
      // If the hero's weight on a plate keeps a door open, a plate without delay shuts it before
      // reach is computed. With a delay the door still counts as open for this walk, and add
      // settles the release on arrival.
      if (p_.switches[s.plate].releaseDelay <= 0.0f) Settle(walking);
    }
    const std::vector<char> reach = Reachable(walking);
    auto reachable = [&](int region) { return region >= 0 && reach[region]; };
    auto moved = [&](int region) {
      State n = walking;
      n.region = region;
      return n;
    };
    // Walking to the region the hero is already in only matters when it stands on a plate, as that
    // takes its weight off.
    for (int r = 0; r < static_cast<int>(p_.regions.size()); ++r)
      if (reachable(r) && (r != s.region || s.plate >= 0)) add({Kind::Walk, r, 0}, moved(r));
    if (s.heldKey < 0)
      for (int k = 0; k < static_cast<int>(p_.keys.size()); ++k)
        if (!(s.keysGone & Bit(k)) && reachable(p_.keys[k].region)) {
          State n = moved(p_.keys[k].region);
          n.heldKey = k;
          n.keysGone |= Bit(k);
          add({Kind::TakeKey, k, 0}, std::move(n));
        }
    if (s.heldKey >= 0) {
      const int keyId = p_.keys[s.heldKey].id;
      for (int d = 0; d < static_cast<int>(p_.doors.size()); ++d) {
        const Puzzle::Door& door = p_.doors[d];
        // Locks are read from walking, since stepping off a plate may just have flipped them. A
        // key with a negative id fits any door.
        if (!(walking.locked & Bit(d)) || !(keyId < 0 || keyId == door.id) || !reachable(door.region)) continue;
        State n = moved(door.region);
        n.locked &= ~Bit(d);
        // The key is used up: the hand is free for another, while its bit in keysGone stays set.
        n.heldKey = -1;
        add({Kind::Unlock, d, 0}, std::move(n));
      }
    }
    for (int i = 0; i < static_cast<int>(p_.switches.size()); ++i) {
      const Puzzle::Switch& sw = p_.switches[i];
      if (sw.plate && i != s.plate && reachable(sw.region)) {
        State n = moved(sw.region);
        n.plate = i;
        add({Kind::StandOn, i, 0}, std::move(n));
      }
    }
    // Heroes that follow no taps cannot plant theirs; a hero whose flag is
    // planted already has none left.
    if (p_.idleHeroes == 0 && p_.hero.hasFlag)
      for (int f = 0; f < static_cast<int>(p_.flags.size()); ++f)
        if (reachable(p_.flags[f].region)) {
          State n = moved(p_.flags[f].region);
          n.done = true;
          add({Kind::Plant, f, 0}, std::move(n));
        }

    // From anywhere, the hero staying where it is.
    for (int i = 0; i < static_cast<int>(p_.switches.size()); ++i)
      if (!p_.switches[i].plate) {
        // Starts from s rather than walking, so a hero standing on a plate keeps it pressed while
        // the player acts elsewhere.
        State n = s;
        n.pressed ^= Bit(i);
        Flip(n, i);
        add({Kind::Pull, i, 0}, std::move(n));
      }
    for (int c = 0; c < static_cast<int>(p_.crates.size()); ++c) {
      const Puzzle::Crate& crate = p_.crates[c];
      const int at = s.cratePlaces[c];
      if (std::find(crate.stuckOn.begin(), crate.stuckOn.end(), at) != crate.stuckOn.end()) continue;
      for (int place : crate.reach) {
        if (place == at) continue;
        // A plate takes one crate, but any number may lie on plain floor. The hero's plate is not
        // refused, so a crate can take over its weight before it leaves.
        if (place >= 0 && std::find(s.cratePlaces.begin(), s.cratePlaces.end(), place) != s.cratePlaces.end()) continue;
        State n = s;
        n.cratePlaces[c] = static_cast<int8_t>(place);
        add({Kind::Carry, c, place}, std::move(n));
      }
    }
    for (int l = 0; l < static_cast<int>(p_.lifts.size()); ++l) {
      const Puzzle::Lift& lift = p_.lifts[l];
      if (!lift.draggable) continue;
      // Any other step is one action whatever the distance: from step 0 in a range of 0 to 3 there
      // are three. liftsSentToMax is left alone, so the next switch goes by that flag, not by the
      // dragged step.
      for (int step = lift.minStep; step <= lift.maxStep; ++step)
        if (step != s.liftSteps[l]) {
          State n = s;
          n.liftSteps[l] = static_cast<int8_t>(step);
          add({Kind::Drag, l, step}, std::move(n));
        }
    }
    return out;
  }

private:
  // A switch's change: its doors' locks flip, its lifts go to the other end.
  void Flip(State& s, int i) const {
    const Puzzle::Switch& sw = p_.switches[i];
    // Locks are toggled, not set, so two switches on one door cancel out: locked, open, locked
    // again.
    for (int d : sw.doors) s.locked ^= Bit(d);
    for (int l : sw.lifts) {
      // For a lift with steps 0 to 3 and the bit clear, the first change sets the bit and sends it
      // to 3, the next sends it back to 0.
      s.liftsSentToMax ^= Bit(l);
      s.liftSteps[l] = static_cast<int8_t>((s.liftsSentToMax & Bit(l)) ? p_.lifts[l].maxStep : p_.lifts[l].minStep);
    }
  }

  // Plates follow their weights.
  void Settle(State& s) const {
    // One pass is enough, because Flip changes only locks and lifts, never a weight or another
    // plate.
    for (int i = 0; i < static_cast<int>(p_.switches.size()); ++i) {
      const Puzzle::Switch& sw = p_.switches[i];
      if (!sw.plate) continue;
      const bool weighed = s.plate == i || std::find(s.cratePlaces.begin(), s.cratePlaces.end(), i) != s.cratePlaces.end();
      const bool pressed = (s.pressed & Bit(i)) != 0;
      // Flip runs only when a plate changes, so settling twice does nothing more. A once plate
      // that is down stays down after its weight has gone.
      if (weighed == pressed || (pressed && sw.once)) continue;
      s.pressed ^= Bit(i);
      Flip(s, i);
    }
  }

  bool Open(const Puzzle::Passage& q, const State& s) const {
    switch (q.kind) {
      case Puzzle::PassageKind::Walk: return true;
      // A doorway has a door on each side, and both must be unlocked.
      case Puzzle::PassageKind::Doorway: return !(s.locked & Bit(q.doorA)) && !(s.locked & Bit(q.doorB));
      case Puzzle::PassageKind::Lift:
        return s.liftSteps[q.lift] == q.step && (q.otherLift < 0 || s.liftSteps[q.otherLift] == q.otherStep);
    }
    return false;
  }

  std::vector<char> Reachable(const State& s) const {
    // Floods outward from the hero's region, which must be a valid index, through passages open in
    // this state. Nothing in the state changes on the way.
    std::vector<char> seen(p_.regions.size(), 0);
    std::vector<int> todo{s.region};
    seen[s.region] = 1;
    while (!todo.empty()) {
      const int r = todo.back();
      todo.pop_back();
      for (const Puzzle::Passage& q : p_.passages) {
        if (q.a != r && q.b != r) continue;
        // Passages work both ways, so the far side is whichever end is not r.
        const int other = q.a == r ? q.b : q.a;
        if (seen[other] || !Open(q, s)) continue;
        seen[other] = 1;
        todo.push_back(other);
      }
    }
    return seen;
  }

  const Puzzle& p_;
};

// A state with the action that led to it from its parent, given as an index because the node list
// moves in memory as it grows. The start has parent -1.
struct Node {
  State state;
  int parent = -1;
  PuzzleAction via;
};

// Climbs from node i to the start, collecting actions last to first, then reverses them. The start
// itself gives an empty plan.
std::vector<PuzzleAction> PathTo(const std::vector<Node>& nodes, int i) {
  std::vector<PuzzleAction> plan;
  for (; nodes[i].parent >= 0; i = nodes[i].parent) plan.push_back(nodes[i].via);
  std::reverse(plan.begin(), plan.end());
  return plan;
}

}  // namespace

Solver::Solver(Puzzle puzzle, int maxStates) : puzzle_(std::move(puzzle)), maxStates_(maxStates) {}

std::vector<PuzzleAction> Solver::Plan() const {
  if (!puzzle_.Check().empty()) return {};
  Rules rules(puzzle_);
  std::vector<Node> nodes{{rules.Initial(), -1, {}}};
  std::unordered_map<std::string, int> index{{nodes[0].state.Key(), 0}};
  // The limit is tested between expansions, so one expansion may take the list somewhat past it.
  // Reaching it ends the search with an empty plan.
  for (size_t i = 0; i < nodes.size() && static_cast<int>(nodes.size()) < maxStates_; ++i) {
    if (nodes[i].state.done) return PathTo(nodes, static_cast<int>(i));
    for (auto& [action, next] : rules.Successors(nodes[i].state)) {
      // The index stored is the one the node gets when pushed, so a fresh state must be pushed
      // before the next emplace.
      auto [it, fresh] = index.emplace(next.Key(), static_cast<int>(nodes.size()));
      if (!fresh) continue;
      // Nodes are expanded in order of depth, so the first goal produced already has the fewest
      // actions.
      if (next.done) {
        nodes.push_back({std::move(next), static_cast<int>(i), action});
        return PathTo(nodes, it->second);
      }
      nodes.push_back({std::move(next), static_cast<int>(i), action});
    }
  }
  return {};
}

Solver::Analysis Solver::Analyse() const {
  Analysis a;
  if (!puzzle_.Check().empty()) return a;
  Rules rules(puzzle_);
  std::vector<Node> nodes{{rules.Initial(), -1, {}}};
  std::unordered_map<std::string, int> index{{nodes[0].state.Key(), 0}};
  struct Edge {
    int to;
    bool useful;
  };
  std::vector<std::vector<Edge>> edges;
  for (size_t i = 0; i < nodes.size(); ++i) {
    edges.emplace_back();
    for (auto& [action, next] : rules.Successors(nodes[i].state)) {
      auto [it, fresh] = index.emplace(next.Key(), static_cast<int>(nodes.size()));
      if (fresh) {
        if (static_cast<int>(nodes.size()) >= maxStates_) {
          a.complete = false;
          // The entry points to a node that will not be added, so it has to go, or a later edge
          // would lead past the end of the list.
          index.erase(it);
          continue;
        }
        nodes.push_back({std::move(next), static_cast<int>(i), action});
      }
      // Edges to known states are kept as well, since the backward pass needs every way in. Walks
      // are marked so that they do not count as decisions.
      edges[i].push_back({it->second, action.kind != Kind::Walk});
    }
  }
  a.states = static_cast<int>(nodes.size());

  // Alive: a flag can still be planted from there (backwards from the goals).
  std::vector<std::vector<int>> back(nodes.size());
  // Turns the edges round, so that the flood below can run from the planted flags to the states
  // that lead there.
  for (size_t i = 0; i < edges.size(); ++i)
    for (const Edge& e : edges[i]) back[e.to].push_back(static_cast<int>(i));
  std::vector<char> alive(nodes.size(), 0);
  std::deque<int> todo;
  int firstGoal = -1;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].state.done) {
      alive[i] = 1;
      todo.push_back(static_cast<int>(i));
      if (firstGoal < 0) firstGoal = static_cast<int>(i);
    }
  while (!todo.empty()) {
    const int i = todo.front();
    todo.pop_front();
    for (int from : back[i])
      if (!alive[from]) {
        alive[from] = 1;
        todo.push_back(from);
      }
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!alive[i]) {
      // Nodes are in breadth-first order, so the first dead end is also one of the nearest to the
      // start. The count is exact only when complete is true, because edges past the limit were
      // dropped.
      if (a.deadEnds++ == 0) a.toFirstDeadEnd = PathTo(nodes, static_cast<int>(i));
      continue;
    }
    std::vector<int> ways;
    for (const Edge& e : edges[i])
      if (e.useful && alive[e.to] && std::find(ways.begin(), ways.end(), e.to) == ways.end()) ways.push_back(e.to);
    if (ways.size() > 1) ++a.decisionPoints;
  }
  // Nodes are in breadth-first order, so the first goal is one of the nearest.
  if (firstGoal >= 0) {
    a.solved = true;
    a.plan = PathTo(nodes, firstGoal);
  }
  return a;
}

std::vector<Solver::Moment> Solver::Trace(const std::vector<PuzzleAction>& plan) const {
  std::vector<Moment> out;
  if (!puzzle_.Check().empty()) return out;
  Rules rules(puzzle_);
  State s = rules.Initial();
  // Takes a snapshot of the hero's region and the lift steps, the latter widened from int8_t to
  // int.
  auto note = [&out](const State& st) { out.push_back({st.region, std::vector<int>(st.liftSteps.begin(), st.liftSteps.end())}); };
  note(s);
  for (const PuzzleAction& action : plan) {
    bool made = false;
    for (auto& [a, next] : rules.Successors(s))
      if (a == action) {
        s = std::move(next);
        made = true;
        break;
      }
    // An action the rules do not offer ends the replay. A plan of five whose third action fails
    // gives three moments: the start and two results.
    if (!made) break;
    note(s);
  }
  return out;
}

}  // namespace fp::game::solver
