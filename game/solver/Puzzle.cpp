/*
 * Reads a level puzzle from JSON text and checks that its indices and sizes can be used. FromJson
 * fills one list after another, turning each name into an index into a list filled before it, so
 * the order of the sections matters: regions come first, doors and lifts precede the switches and
 * passages that name them, and switches precede crates. Faults met on the way are thrown and
 * caught at the end of FromJson, which returns them as a failed result. A fully read puzzle then
 * goes through Check, which can also be called on a puzzle made in other ways.
 */
#include "game/solver/Puzzle.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace fp::game::solver {

namespace {

using nlohmann::json;

// A fault at a JSON path, turned into the returned error by FromJson.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The index of the entry named `name` in `list`; `path` names the field for the fault.
template <class T>
int IndexOf(const std::vector<T>& list, const json& name, const std::string& path, const char* kind) {
  // An absent field arrives here as null too, by way of Field. Whether -1 is acceptable depends on
  // the field, so that is not decided here.
  if (name.is_null()) return -1;
  if (!name.is_string()) throw Fault(fmt::format("{}: a {} name (a string) or null", path, kind));
  // Names are compared exactly, and the first match wins: when two entries share a name, the later
  // one cannot be referred to.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name.get<std::string>()) return static_cast<int>(i);
  throw Fault(fmt::format("{}: no {} named \"{}\"", path, kind, name.get<std::string>()));
}

// Turns a list of names into indices in the same order; an absent list gives an empty one. The
// entry's position is added to the path, so a wrong second door of the first switch is reported at
// "/switches/0/doors/1".
template <class T>
std::vector<int> IndicesOf(const std::vector<T>& list, const json& names, const std::string& path, const char* kind) {
  std::vector<int> out;
  if (names.is_null()) return out;
  if (!names.is_array()) throw Fault(path + ": a list of names");
  for (size_t i = 0; i < names.size(); ++i) out.push_back(IndexOf(list, names[i], fmt::format("{}/{}", path, i), kind));
  return out;
}

// Gives absent and null fields the same form. The static null lets a reference be returned without
// copying, and since find on a value that is not an object also finds nothing, a missing "hero"
// can still be asked for its fields.
const json& Field(const json& object, const char* name) {
  static const json null;
  auto it = object.find(name);
  return it == object.end() ? null : *it;
}

}  // namespace

// Stops at the first fault, so the text names one problem at a time. Both range helpers reject -1;
// where -1 means "none", the test for it is written out separately.
std::string Puzzle::Check() const {
  const int nRegions = static_cast<int>(regions.size());
  auto region = [&](int r) { return r >= 0 && r < nRegions; };
  auto in = [](int i, size_t n) { return i >= 0 && i < static_cast<int>(n); };
  // The search keeps these as bits of 64-bit words, crates' places and steps as bytes.
  if (doors.size() > 64 || keys.size() > 64 || switches.size() > 64 || lifts.size() > 64)
    return "more than 64 doors, keys, switches or lifts";
  if (switches.size() > 127 || regions.size() > 32767) return "too many plates or regions";
  for (size_t i = 0; i < passages.size(); ++i) {
    const Passage& p = passages[i];
    if (!region(p.a) || !region(p.b)) return fmt::format("passage {}: a region out of range", i);
    // Door and lift indices are tested just for the kind that uses them, so a Walk passage may
    // leave them at -1. A negative otherLift is accepted because a lift may meet plain floor.
    if (p.kind == PassageKind::Doorway && (!in(p.doorA, doors.size()) || !in(p.doorB, doors.size())))
      return fmt::format("passage {}: a door out of range", i);
    if (p.kind == PassageKind::Lift &&
        (!in(p.lift, lifts.size()) || (p.otherLift >= 0 && !in(p.otherLift, lifts.size()))))
      return fmt::format("passage {}: a lift out of range", i);
  }
  for (const Door& d : doors)
    if (!region(d.region)) return fmt::format("door \"{}\": no region", d.name);
  // A key already taken lies nowhere, so it may lack a region.
  for (const Key& k : keys)
    if (!k.taken && !region(k.region)) return fmt::format("key \"{}\": no region", k.name);
  for (const Flag& f : flags)
    if (!region(f.region)) return fmt::format("flag place \"{}\": no region", f.name);
  for (const Switch& s : switches) {
    // Levers are tapped from anywhere and keep region -1; a plate must lie on a floor to be
    // stepped on.
    if (s.plate && !region(s.region)) return fmt::format("plate \"{}\": no region", s.name);
    for (int d : s.doors)
      if (!in(d, doors.size())) return fmt::format("switch \"{}\": a door out of range", s.name);
    for (int l : s.lifts)
      if (!in(l, lifts.size())) return fmt::format("switch \"{}\": a lift out of range", s.name);
  }
  // The step must lie within the lift's own limits, and those within -127 to 127. With limits 0 to
  // 2, step 2 passes and step 3 fails.
  for (const Lift& l : lifts)
    if (!region(l.deck) || l.minStep > l.maxStep || l.step < l.minStep || l.step > l.maxStep || l.minStep < -127 ||
        l.maxStep > 127)
      return fmt::format("lift \"{}\": no deck region or a step outside its limits", l.name);
  for (const Crate& c : crates) {
    // A crate's place is -1 for plain floor or the index of a plate. A lever is in range too,
    // hence the extra look at the plate flag.
    auto place = [&](int p) { return p == -1 || (in(p, switches.size()) && switches[p].plate); };
    if (!place(c.plate)) return fmt::format("crate \"{}\": not on a plate", c.name);
    for (int p : c.reach)
      if (!place(p)) return fmt::format("crate \"{}\": reaches something that is not a plate", c.name);
  }
  if (!region(hero.region)) return "the hero stands in no region";
  if (hero.plate >= 0 && !(in(hero.plate, switches.size()) && switches[hero.plate].plate))
    return "the hero stands on something that is not a plate";
  if (hero.heldKey >= 0 && !in(hero.heldKey, keys.size())) return "the hero holds a key out of range";
  return {};
}

fp::Expected<Puzzle> Puzzle::FromJson(const std::string& text, const std::string& what) {
  // With exceptions switched off, malformed text comes back as a discarded value instead of a
  // throw.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    return fp::Expected<Puzzle>::Failure(what + ": not a JSON object");
  Puzzle p;
  try {
    // An absent list yields the shared null, whose size is 0, so the loops below simply do not
    // run.
    auto list = [&](const char* name) -> const json& {
      const json& l = Field(root, name);
      if (!l.is_null() && !l.is_array()) throw Fault(fmt::format("/{}: a list", name));
      return l;
    };
    // An absent point becomes the origin; anything else must be an array of exactly three.
    auto point = [](const json& v, const std::string& path) {
      if (v.is_null()) return fp::Vector3(0);
      if (!v.is_array() || v.size() != 3) throw Fault(path + ": three numbers");
      return fp::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    const json& regions = list("regions");
    for (size_t i = 0; i < regions.size(); ++i)
      p.regions.push_back({regions[i].value("name", ""), point(Field(regions[i], "point"), fmt::format("/regions/{}/point", i))});
    const json& doors = list("doors");
    for (size_t i = 0; i < doors.size(); ++i) {
      const json& d = doors[i];
      p.doors.push_back({d.value("name", ""), d.value("id", 0), d.value("locked", false),
                         IndexOf(p.regions, Field(d, "region"), fmt::format("/doors/{}/region", i), "region")});
    }
    const json& keys = list("keys");
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      // Keys read from JSON are marked as not taken, so Check will demand a region for each.
      // Without an "id" the key gets -1, which opens any door.
      p.keys.push_back({k.value("name", ""), k.value("id", -1),
                        IndexOf(p.regions, Field(k, "region"), fmt::format("/keys/{}/region", i), "region"), false});
    }
    const json& flags = list("flags");
    for (size_t i = 0; i < flags.size(); ++i)
      p.flags.push_back({flags[i].value("name", ""),
                         IndexOf(p.regions, Field(flags[i], "region"), fmt::format("/flags/{}/region", i), "region")});
    const json& lifts = list("lifts");
    for (size_t i = 0; i < lifts.size(); ++i) {
      const json& l = lifts[i];
      Lift lift{l.value("name", ""), IndexOf(p.regions, Field(l, "deck"), fmt::format("/lifts/{}/deck", i), "region"),
                l.value("min", -1), l.value("max", 1), l.value("step", 0), false, l.value("draggable", true)};
      // A switch sends a lift to the end opposite the last one. With limits -2 to 0 this flag is
      // true, so the first press sends the lift down to -2; with 0 to 2 it is false and the first
      // press sends it up to 2.
      lift.sentToMax = lift.maxStep == 0;
      p.lifts.push_back(lift);
    }
    const json& switches = list("switches");
    for (size_t i = 0; i < switches.size(); ++i) {
      const json& s = switches[i];
      const std::string at = fmt::format("/switches/{}", i);
      Switch sw{s.value("name", ""), s.value("plate", false), s.value("pressed", false), -1, s.value("once", false),
                s.value("delay", 0.0f), IndicesOf(p.doors, Field(s, "doors"), at + "/doors", "door"),
                IndicesOf(p.lifts, Field(s, "lifts"), at + "/lifts", "lift")};
      if (sw.plate) sw.region = IndexOf(p.regions, Field(s, "region"), at + "/region", "region");
      // Being driven by a switch overrides a "draggable": true in the lift's own entry, which is
      // why lifts are read before switches.
      for (int l : sw.lifts) p.lifts[l].draggable = false;
      p.switches.push_back(sw);
    }
    const json& passages = list("passages");
    for (size_t i = 0; i < passages.size(); ++i) {
      const json& q = passages[i];
      const std::string at = fmt::format("/passages/{}", i);
      Passage pass;
      pass.a = IndexOf(p.regions, Field(q, "a"), at + "/a", "region");
      pass.b = IndexOf(p.regions, Field(q, "b"), at + "/b", "region");
      // "doors" takes precedence when a passage also has "lift"; with neither, it stays an open
      // Walk.
      if (const json& d = Field(q, "doors"); !d.is_null()) {
        std::vector<int> two = IndicesOf(p.doors, d, at + "/doors", "door");
        if (two.size() != 2) throw Fault(at + "/doors: two doors");
        pass.kind = PassageKind::Doorway;
        pass.doorA = two[0];
        pass.doorB = two[1];
      } else if (const json& l = Field(q, "lift"); !l.is_null()) {
        pass.kind = PassageKind::Lift;
        pass.lift = IndexOf(p.lifts, l, at + "/lift", "lift");
        pass.step = q.value("step", 0);
        pass.otherLift = IndexOf(p.lifts, Field(q, "otherLift"), at + "/otherLift", "lift");
        pass.otherStep = q.value("otherStep", 0);
      }
      p.passages.push_back(pass);
    }
    const json& crates = list("crates");
    for (size_t i = 0; i < crates.size(); ++i) {
      const json& c = crates[i];
      const std::string at = fmt::format("/crates/{}", i);
      // A null entry is meaningful here: with "Plate" at index 0, ["Plate", null] becomes 0 and
      // -1, the latter being plain floor. The lookup accepts levers as well; for "plate" and
      // "reach" Check turns those down.
      auto plates = [&](const json& names, const std::string& path) {
        std::vector<int> out;
        if (names.is_null()) return out;
        if (!names.is_array()) throw Fault(path + ": a list of plate names or nulls");
        for (size_t j = 0; j < names.size(); ++j)
          out.push_back(IndexOf(p.switches, names[j], fmt::format("{}/{}", path, j), "plate"));
        return out;
      };
      p.crates.push_back({c.value("name", ""), IndexOf(p.switches, Field(c, "plate"), at + "/plate", "plate"),
                          plates(Field(c, "reach"), at + "/reach"), plates(Field(c, "stuck"), at + "/stuck")});
    }
    // Without a "hero" object the region becomes -1, which Check rejects, so a hero is required in
    // practice.
    const json& hero = Field(root, "hero");
    p.hero.region = IndexOf(p.regions, Field(hero, "region"), "/hero/region", "region");
    p.hero.plate = IndexOf(p.switches, Field(hero, "plate"), "/hero/plate", "plate");
    p.hero.heldKey = IndexOf(p.keys, Field(hero, "key"), "/hero/key", "key");
  } catch (const Fault& f) {
    return fp::Expected<Puzzle>::Failure(fmt::format("{}: {}", what, f.what()));
  } catch (const json::exception& e) {
    // Raised by the JSON library when a value has the wrong type, for instance a number as a name
    // or a list entry that is not an object.
    return fp::Expected<Puzzle>::Failure(fmt::format("{}: {}", what, e.what()));
  }
  // Names that resolved can still form an unusable puzzle, so nothing is returned before Check has
  // passed it.
  if (std::string fault = p.Check(); !fault.empty()) return fp::Expected<Puzzle>::Failure(what + ": " + fault);
  return p;
}

}  // namespace fp::game::solver
