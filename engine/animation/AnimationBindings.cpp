/*
 * Maps a component type name and a property name to the functions that animate that property.
 * Registration fills three process-wide tables: exact float properties, float families matched by
 * prefix, and frame setters. Lookups start at the component's own type and climb its base types,
 * so a binding registered for a base also serves derived types.
 */
#include "engine/animation/AnimationBindings.h"

#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <map>

namespace fp {

namespace {

struct Family {
  std::string prefix;
  std::function<FloatPropertyBinding(std::string_view)> resolve;
};

struct Tables {
  std::map<std::string, FloatPropertyBinding, std::less<>> floats;  // "Type\nproperty"
  std::map<std::string, FrameSetter, std::less<>> frames;
  std::map<std::string, std::vector<Family>, std::less<>> families;  // by type name
};

// Built on the first call, so registration works even during static initialisation.
Tables& Get() {
  static Tables t;
  return t;
}

// The newline keeps the two names apart: with a dot, "A.b" + "c" and "A" + "b.c" would give one
// key.
std::string Key(std::string_view type, std::string_view property) {
  std::string k;
  k.reserve(type.size() + property.size() + 1);
  k.append(type).push_back('\n');
  k.append(property);
  return k;
}

}  // namespace

void AnimationBindings::Register(std::string_view componentType, std::string_view property,
                                 std::function<void(Component*, float)> setter,
                                 std::function<float(const Component*)> getter) {
  Get().floats[Key(componentType, property)] = FloatPropertyBinding{std::move(setter), std::move(getter)};
}

void AnimationBindings::RegisterFamily(std::string_view componentType, std::string_view prefix,
                                       std::function<FloatPropertyBinding(std::string_view rest)> resolve) {
  std::vector<Family>& list = Get().families[std::string(componentType)];
  for (Family& f : list)
    if (f.prefix == prefix) {
      // Replaced in place, so the family keeps its turn in the search order.
      f.resolve = std::move(resolve);
      return;
    }
  list.push_back({std::string(prefix), std::move(resolve)});
}

void AnimationBindings::RegisterFrames(std::string_view componentType, std::string_view property, FrameSetter setter) {
  Get().frames[Key(componentType, property)] = std::move(setter);
}

std::optional<FloatPropertyBinding> AnimationBindings::FindFloat(const TypeInfo& type, std::string_view property) {
  Tables& t = Get();
  for (const TypeInfo* ti = &type; ti; ti = ti->base) {
    auto it = t.floats.find(Key(ti->name, property));
    if (it != t.floats.end()) return it->second;
    auto fam = t.families.find(ti->name);
    if (fam == t.families.end()) continue;
    // Families are tried in registration order, not by longest prefix. With prefix "m.", "m.x"
    // resolves "x", while "m." alone is skipped. An empty binding passes the search on to the next
    // family, then the base type.
    for (const Family& f : fam->second)
      if (property.size() > f.prefix.size() && property.substr(0, f.prefix.size()) == f.prefix)
        if (FloatPropertyBinding b = f.resolve(property.substr(f.prefix.size()))) return b;
  }
  return std::nullopt;
}

const FrameSetter* AnimationBindings::FindFrames(const TypeInfo& type, std::string_view property) {
  Tables& t = Get();
  for (const TypeInfo* ti = &type; ti; ti = ti->base) {
    auto it = t.frames.find(Key(ti->name, property));
    // Map nodes don't move, so the pointer outlives later registrations; registering the same key
    // again changes the setter behind it.
    if (it != t.frames.end()) return &it->second;
  }
  return nullptr;
}

std::vector<std::string> AnimationBindings::List() {
  std::vector<std::string> out;
  auto dotted = [](const std::string& key) {
    std::string s = key;
    std::replace(s.begin(), s.end(), '\n', '.');
    return s;
  };
  for (auto& [k, v] : Get().floats) out.push_back(dotted(k));
  for (auto& [k, v] : Get().frames) out.push_back(dotted(k));
  for (auto& [type, list] : Get().families)
    for (const Family& f : list) out.push_back(type + "." + f.prefix + "*");
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace fp
