#pragma once
// Which component properties clips can drive, by component type name and property
// name. Modules register their own properties when they register their types, so
// this module needs no knowledge of them:
//
//   AnimationBindings::Register("SpriteRenderer", "color.a",
//       [](Component* c, float v) { auto* r = static_cast<SpriteRenderer*>(c); ... },
//       [](const Component* c) { return static_cast<const SpriteRenderer*>(c)->color().a; });
//   AnimationBindings::RegisterFamily("Renderer", "material.", [](std::string_view name) { ... });
//   AnimationBindings::RegisterFrames("SpriteRenderer", "sprite",
//       [](Component* c, const AnimationFrameTrack& track, int key) { ... track.keys[key] ... });
//
// A binding registered for a base type serves every derived type; the most
// derived registration wins. Transform and GameObject properties are built into
// the animator (see AnimationClip.h). Registration is process-wide, like the
// type registry; registering a name again replaces the earlier binding.
// Animators resolve each property once, when they bind a controller.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Component;
struct AnimationFrameTrack;
struct TypeInfo;

struct FloatPropertyBinding {
  std::function<void(Component*, float)> set;
  // Optional: the value before animation, that blends and layers start from.
  std::function<float(const Component*)> get;
  explicit operator bool() const { return static_cast<bool>(set); }
};

// Called when the frame in force changes; `key` indexes `track.keys`.
using FrameSetter = std::function<void(Component*, const AnimationFrameTrack& track, int key)>;

class AnimationBindings {
public:
  static void Register(std::string_view componentType, std::string_view property,
                       std::function<void(Component*, float)> setter,
                       std::function<float(const Component*)> getter = {});
  // Every property named `prefix` followed by a name ("material._Glow"): `resolve`
  // gets the rest of the name once per binding and returns an empty binding for
  // names it does not know.
  static void RegisterFamily(std::string_view componentType, std::string_view prefix,
                             std::function<FloatPropertyBinding(std::string_view rest)> resolve);
  static void RegisterFrames(std::string_view componentType, std::string_view property, FrameSetter setter);

  // Searches `type`, then its bases; exact names before families.
  static std::optional<FloatPropertyBinding> FindFloat(const TypeInfo& type, std::string_view property);
  static const FrameSetter* FindFrames(const TypeInfo& type, std::string_view property);

  // "Type.property" (families as "Type.prefix*"), sorted: for documentation and messages.
  static std::vector<std::string> List();
};

}  // namespace fp
