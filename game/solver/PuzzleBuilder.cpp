/*
 * Reads the running level's objects into a Puzzle of regions, passages and indexed lists.
 * FromLevel first switches off the lifts' decks and links and rebuilds the mesh, because Regions
 * asks the live mesh at each query. It then converts the objects in an order that lets later ones
 * refer to earlier ones by index: floors, decks, doors, keys, flags, switches, crates, hero. The
 * first misplaced object is remembered rather than returned at once, so the mesh is put back
 * before the result or the error leaves.
 */
#include "game/solver/PuzzleBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshTriangulation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/level/Box.h"
#include "game/level/Door.h"
#include "game/level/DoorLink.h"
#include "game/level/Elevator.h"
#include "game/level/FlagPlace.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/GenericToggle.h"
#include "game/level/Hero.h"
#include "game/level/Key.h"
#include "game/level/PressurePlate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace fp::game::solver {

namespace {

constexpr int kFloorMask = 1;             // layer 0: floors, as the lifts' own probe
constexpr float kProbeLift = 0.1f;        // the lifts' probe: from this above a link's end...
constexpr float kProbeLength = 0.2f;      // ...this far down
constexpr float kSampleRadius = 1.5f;     // how far off the mesh an object may stand
constexpr float kSameHeight = 0.45f;      // an object's floor lies within this of its own height
constexpr float kDeckMatch = 0.1f;        // a link's end on another deck: within this of its top

std::string Name(const fp::Component* c) { return c->gameObject()->name(); }

fp::Vector3 PivotOf(const Door* d) {
  if (fp::Transform* p = d->pivot()) return p->position();
  return d->transform()->position();
}

// The walkable regions of the mesh as it is now, walking alone (no doorway area).
class Regions {
public:
  explicit Regions(int mask) : mask_(mask) {}

  void Group() {
    // Works on the mesh as it stands at this call, so the decks must already be off it.
    fp::NavMeshTriangulation t = fp::NavMesh::CalculateTriangulation();
    struct Candidate {
      fp::Vector3 centre;
      float area;
    };
    std::vector<Candidate> candidates;
    // Three indices make a triangle and areas holds one entry per triangle, hence i / 3: indices
    // 6, 7 and 8 belong to areas[2].
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
      const fp::Vector3 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
      if (!(mask_ & (1 << t.areas[i / 3]))) continue;
      candidates.push_back({(a + b + c) / 3.0f, 0.5f * glm::length(glm::cross(b - a, c - a))});
    }
    // Largest first: a region's point is then well inside it.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.area > y.area; });
    // A triangle whose centre can walk to a point already kept belongs to that region; otherwise
    // its centre founds a new one. A region's number is its position in points_.
    for (const Candidate& c : candidates)
      if (Find(c.centre) < 0) points_.push_back(c.centre);
  }

  // The region of a point on (or near) the mesh, -1 when none is near.
  int At(const fp::Vector3& p) const {
    fp::NavMeshHit hit;
    if (!fp::NavMesh::SamplePosition(p, kSampleRadius, mask_, hit)) return -1;
    // Sampling may land on a storey above or below. For an object at height 2.0, mesh at 1.5 is
    // 0.5 away and refused, while mesh at 1.6 is accepted.
    if (std::fabs(hit.position.y - p.y) > kSameHeight) return -1;
    return Find(hit.position);
  }

  const std::vector<fp::Vector3>& points() const { return points_; }

private:
  int Find(const fp::Vector3& p) const {
    for (size_t r = 0; r < points_.size(); ++r) {
      fp::NavMeshPath path;
      // A path may also come back partial, ending short of its target, so only a complete one
      // shows that both points share a region.
      if (fp::NavMesh::CalculatePath(p, points_[r], mask_, path) && path.status() == fp::NavMeshPathStatus::PathComplete)
        return static_cast<int>(r);
    }
    return -1;
  }

  int mask_;
  std::vector<fp::Vector3> points_;
};

// A lift's deck: its footprint (the collider's box) and where its top is.
struct Deck {
  Elevator* lift;
  fp::Bounds bounds;
  int step;
  float grid;
  // Counts from where the lift stands now: at height 3 on step 1 with a grid of 1.5, step 3 puts
  // the top at 3 + 2 * 1.5 = 6.
  float TopAt(int s) const { return lift->transform()->position().y + float(s - step) * grid; }
  // Compares x and z only, since the deck moves up and down; callers check the height themselves.
  bool Under(const fp::Vector3& p) const {
    return p.x >= bounds.min().x - 0.05f && p.x <= bounds.max().x + 0.05f && p.z >= bounds.min().z - 0.05f &&
           p.z <= bounds.max().z + 0.05f;
  }
};

// The floor under a piece (a key floats over it): where a tap on it aims.
fp::Vector3 FloorUnder(const fp::Vector3& p) {
  // The ray starts 0.5 above the point, so a piece lying level with its floor still finds it, and
  // ends 2.5 below. Triggers are ignored so that a trigger volume is not taken for floor. With no
  // hit the point itself is returned.
  fp::RaycastHit hit;
  if (fp::Physics::Raycast(p + fp::Vector3(0, 0.5f, 0), fp::Vector3(0, -1, 0), hit, 3.0f, kFloorMask,
                           fp::QueryTriggerInteraction::Ignore))
    return hit.point;
  return p;
}

// The plate whose volume holds a point (its trigger's box, grown a little), or -1.
int PlateAt(const std::vector<PressurePlate*>& plates, const std::vector<int>& index, const fp::Vector3& p) {
  // The two lists run in parallel, and the answer is the plate's index among the puzzle's
  // switches, not its position in plates. The first plate that matches wins.
  for (size_t i = 0; i < plates.size(); ++i) {
    const fp::Collider* c = plates[i]->GetComponent<fp::Collider>();
    if (!c) continue;
    const fp::Bounds b = c->bounds();
    if (p.x >= b.min().x - 0.05f && p.x <= b.max().x + 0.05f && p.z >= b.min().z - 0.05f && p.z <= b.max().z + 0.05f &&
        p.y >= b.min().y - 0.5f && p.y <= b.max().y + 0.5f)
      return index[i];
  }
  return -1;
}

}  // namespace

fp::Expected<Puzzle> PuzzleBuilder::FromLevel() {
  using Fail = fp::Expected<Puzzle>;
  std::vector<GameLogic*> logics = fp::FindObjectsOfType<GameLogic>();
  // Both failures here come before anything in the level is switched off, so they have nothing to
  // restore.
  if (logics.empty()) return Fail::Failure("no level controller (GameLogic) is running");
  GameLogic* logic = logics.front();
  Hero* hero = logic->GetHero();
  if (!hero) return Fail::Failure("the level controller has found no one to guide");
  const int doorwayArea = GameConstants::Instance()->NavMeshDoorAreaId;
  // With doorway area 3 the mask has every bit but bit 3. A negative area cannot be shifted by, so
  // then no area is left out.
  const int mask = doorwayArea >= 0 ? ~(1 << doorwayArea) : fp::NavMesh::AllAreas;

  Puzzle p;
  std::vector<Elevator*> elevators = fp::FindObjectsOfType<Elevator>();

  // The mesh without the decks, every lift link closed.
  std::vector<fp::NavMeshSourceTag*> deckTags;
  // Each link is kept with its own enabled flag, since some may be off already. Tags need no flag
  // because only enabled ones are collected.
  std::vector<std::pair<fp::NavMeshLink*, bool>> liftLinks;
  for (Elevator* e : elevators) {
    for (fp::NavMeshSourceTag* t : e->gameObject()->GetComponentsInChildren<fp::NavMeshSourceTag>())
      if (t->enabled()) deckTags.push_back(t);
    for (fp::NavMeshLink* l : e->gameObject()->GetComponentsInChildren<fp::NavMeshLink>(true))
      liftLinks.emplace_back(l, l->enabled());
  }
  for (fp::NavMeshSourceTag* t : deckTags) t->SetEnabled(false);
  for (auto& [l, on] : liftLinks) l->SetEnabled(false);
  // Without lifts nothing was switched off, so the mesh is used as it is.
  if (!elevators.empty()) logic->UpdateNavMesh();

  Regions regions(mask);
  regions.Group();
  std::string fault;
  // Notes only the first object off the mesh and carries on with -1, because returning here would
  // leave the decks and links switched off.
  auto regionOf = [&](const fp::Vector3& at, const std::string& what) {
    const int r = regions.At(at);
    if (r < 0 && fault.empty()) fault = fmt::format("{} stands on no walkable region", what);
    return r;
  };

  // Mesh regions go in first, so the numbers Regions::At gives are also indices into p.regions.
  // Decks must be appended after them.
  for (size_t r = 0; r < regions.points().size(); ++r) {
    const fp::Vector3 q = regions.points()[r];
    p.regions.push_back({fmt::format("floor {} ({:.1f}, {:.1f}, {:.1f})", r + 1, q.x, q.y, q.z), q});
  }

  // Lifts: a deck region each.
  std::vector<Deck> decks;
  for (Elevator* e : elevators) {
    const fp::Collider* c = e->GetComponent<fp::Collider>();
    const float grid = e->_snapGrid > 0 ? e->_snapGrid : 1.0f;
    // The height above the start in grid units, rounded to the nearest step: 3.1 above with a grid
    // of 1.5 gives step 2.
    const int step = static_cast<int>(std::lround((e->transform()->localPosition().y - e->startPosition().y) / grid));
    // The deck keeps the step before clamping, because TopAt and the link ends below measure from
    // the lift's real position.
    decks.push_back({e, c ? c->bounds() : fp::Bounds(e->transform()->position(), fp::Vector3(2, 0.4f, 2)), step, grid});
    p.regions.push_back({"the deck of " + Name(e), e->transform()->position()});
    Puzzle::Lift lift;
    lift.name = Name(e);
    lift.deck = static_cast<int>(p.regions.size()) - 1;
    // The range is widened to take in step 0, the start position: limits of 1 and 3 become 0 and
    // 3.
    lift.minStep = std::min(e->limitMin, 0);
    lift.maxStep = std::max(e->limitMax, 0);
    lift.step = std::clamp(step, lift.minStep, lift.maxStep);
    lift.sentToMax = e->positonState() == Elevator::PositionState::Max;
    lift.draggable = !e->ignoneInput;
    lift.stepHeight = grid;
    p.lifts.push_back(lift);
  }
  // A second pass, because a link may meet the deck of a lift that comes later in the list. Index
  // i means the same lift in elevators, decks and p.lifts.
  for (size_t i = 0; i < decks.size(); ++i) {
    const Deck& d = decks[i];
    for (const fp::Ref<fp::NavMeshLink>& ref : d.lift->navigationLinks()) {
      const fp::NavMeshLink* link = ref.get();
      if (!link) continue;
      const fp::Vector3 end0 = link->worldEndPoint();
      for (int s = p.lifts[i].minStep; s <= p.lifts[i].maxStep; ++s) {
        // Where the link's end would be with the deck at step s: an end at height 1 on step 0 with
        // a grid of 1.5 lies at 4 on step 2.
        const fp::Vector3 end = end0 + fp::Vector3(0, float(s - d.step) * d.grid, 0);
        fp::RaycastHit hit;
        // The probe reaches from 0.1 above the end to 0.1 below it. Hits on a lift are refused
        // since they show only where that deck stands now; the loop over decks covers its other
        // steps.
        if (fp::Physics::Raycast(end + fp::Vector3(0, kProbeLift, 0), fp::Vector3(0, -1, 0), hit, kProbeLength,
                                 kFloorMask, fp::QueryTriggerInteraction::Ignore) &&
            !hit.gameObject()->GetComponentInParent<Elevator>()) {
          const int r = regions.At(hit.point);
          if (r >= 0) {
            Puzzle::Passage q;
            q.kind = Puzzle::PassageKind::Lift;
            q.a = p.lifts[i].deck;
            q.b = r;
            q.lift = static_cast<int>(i);
            q.step = s;
            p.passages.push_back(q);
          }
        }
        for (size_t j = 0; j < decks.size(); ++j) {
          if (j == i || !decks[j].Under(end)) continue;
          for (int s2 = p.lifts[j].minStep; s2 <= p.lifts[j].maxStep; ++s2)
            if (std::fabs(decks[j].TopAt(s2) - end.y) <= kDeckMatch) {
              Puzzle::Passage q;
              q.kind = Puzzle::PassageKind::Lift;
              q.a = p.lifts[i].deck;
              q.b = p.lifts[j].deck;
              q.lift = static_cast<int>(i);
              q.step = s;
              q.otherLift = static_cast<int>(j);
              q.otherStep = s2;
              p.passages.push_back(q);
            }
        }
      }
    }
  }
  auto deckAt = [&](const fp::Vector3& at) {
    for (size_t i = 0; i < decks.size(); ++i)
      if (decks[i].Under(at) && std::fabs(decks[i].lift->transform()->position().y - at.y) <= kSameHeight)
        return p.lifts[i].deck;
    return -1;
  };
  auto placeOf = [&](const fp::Vector3& at, const std::string& what) {
    // Decks are asked first: they are off the mesh now, so an object riding one would otherwise be
    // reported as standing nowhere or be given to a floor close by.
    const int deck = deckAt(at);
    return deck >= 0 ? deck : regionOf(at, what);
  };

  // Doors and their doorway pairs.
  std::vector<Door*> doors;
  for (Door* d : fp::FindObjectsOfType<Door>()) {
    // A door left out here has no index, so links and switches that refer to it drop it too.
    if (!d->isActiveAndEnabled()) continue;
    doors.push_back(d);
    p.doors.push_back({Name(d), d->Id(), d->isLocked(), placeOf(PivotOf(d), "door \"" + Name(d) + "\""), PivotOf(d)});
  }
  auto doorIndex = [&](const Door* d) {
    auto it = std::find(doors.begin(), doors.end(), d);
    return it == doors.end() ? -1 : static_cast<int>(it - doors.begin());
  };
  for (const fp::Ref<DoorLink>& ref : DoorLink::Instances()) {
    const DoorLink* l = ref.get();
    if (!l) continue;
    const int a = doorIndex(l->start()), b = doorIndex(l->end());
    // A door with region -1 has already set the fault, so skipping its link only keeps a bad index
    // out of the passages until the error is returned.
    if (a < 0 || b < 0 || p.doors[a].region < 0 || p.doors[b].region < 0) continue;
    Puzzle::Passage q;
    q.kind = Puzzle::PassageKind::Doorway;
    q.a = p.doors[a].region;
    q.b = p.doors[b].region;
    q.doorA = a;
    q.doorB = b;
    p.passages.push_back(q);
  }

  // Keys left in the level, and the one in the hero's hands.
  for (Key* k : fp::FindObjectsOfType<Key>())
    if (k->isActiveAndEnabled())
      p.keys.push_back({Name(k), k->Id, placeOf(k->transform()->position(), "key \"" + Name(k) + "\""), false,
                        FloorUnder(k->transform()->position())});
  if (Key* held = hero->holdingKey()) {
    // A key in the hand stands nowhere, so it gets region -1 without asking placeOf, which would
    // record a fault. heldKey is the index in p.keys, not the key's Id.
    p.keys.push_back({Name(held), held->Id, -1, true});
    p.hero.heldKey = static_cast<int>(p.keys.size()) - 1;
  }
  for (FlagPlace* f : fp::FindObjectsOfType<FlagPlace>())
    if (f->isActiveAndEnabled() && f->isEmpty())
      p.flags.push_back({Name(f), placeOf(f->transform()->position(), "flag place \"" + Name(f) + "\""),
                         FloorUnder(f->transform()->position())});

  // Switches: plates and levers, with the doors and lifts they drive.
  std::vector<PressurePlate*> plates;
  // The switch index of each entry in plates, needed because levers share the switches list: a
  // lever followed by two plates gives 1 and 2.
  std::vector<int> plateIndex;
  for (GenericToggle* s : fp::FindObjectsOfType<GenericToggle>()) {
    if (!s->isActiveAndEnabled()) continue;
    Puzzle::Switch sw;
    sw.name = Name(s);
    sw.point = s->transform()->position();
    if (auto* plate = dynamic_cast<PressurePlate*>(s)) {
      sw.plate = true;
      sw.point = FloorUnder(sw.point);
      sw.pressed = plate->isPressed();
      sw.once = plate->once;
      sw.releaseDelay = plate->unpressDelay;
      sw.region = placeOf(plate->transform()->position(), "plate \"" + sw.name + "\"");
      plates.push_back(plate);
      plateIndex.push_back(static_cast<int>(p.switches.size()));
    } else {
      sw.pressed = s->pressed();
      // A lever is aimed at by the middle of its collider, and gets no region since it is pulled
      // from anywhere.
      if (const fp::Collider* c = s->GetComponent<fp::Collider>()) sw.point = c->bounds().center;
    }
    for (const fp::Ref<Door>& d : s->doors)
      if (int i = doorIndex(d.get()); i >= 0) sw.doors.push_back(i);
    for (const fp::Ref<Elevator>& e : s->elevators) {
      // Lifts were added to the puzzle in the order of elevators, so the position found here is
      // also the lift's index there.
      auto it = std::find(elevators.begin(), elevators.end(), e.get());
      if (it != elevators.end()) sw.lifts.push_back(static_cast<int>(it - elevators.begin()));
    }
    p.switches.push_back(sw);
  }
  // Runs after the switches, because both the crate's present plate and its reach need the
  // complete plate list. The -1 stands for plain floor.
  for (Box* b : fp::FindObjectsOfType<Box>()) {
    Puzzle::Crate c;
    c.name = Name(b);
    c.plate = PlateAt(plates, plateIndex, b->transform()->position());
    c.reach = plateIndex;
    c.reach.push_back(-1);
    p.crates.push_back(c);
  }

  const fp::Vector3 at = hero->transform()->position();
  p.hero.region = placeOf(at, "the hero");
  p.hero.plate = PlateAt(plates, plateIndex, at);
  p.hero.hasFlag = hero->haveFlag();
  // Counts the other heroes that still hold a flag; the solver offers no planting while this is
  // above zero.
  for (const GameLogic::HeroDescriptor& h : logic->heroes())
    if (Hero* other = h.heroData.get(); other && other != hero && other->haveFlag()) ++p.idleHeroes;

  // Must come before either return below and after the last region query. The rebuild follows the
  // switches so that it sees the decks again.
  for (fp::NavMeshSourceTag* t : deckTags) t->SetEnabled(true);
  for (auto& [l, on] : liftLinks) l->SetEnabled(on);
  if (!elevators.empty()) logic->UpdateNavMesh();

  if (!fault.empty()) return Fail::Failure(fault);
  // Checked after the fault, so an object off the mesh is reported by name rather than by whatever
  // Check says of its -1 region.
  if (std::string bad = p.Check(); !bad.empty()) return Fail::Failure(bad);
  return p;
}

}  // namespace fp::game::solver
