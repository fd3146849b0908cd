#pragma once
// The root of every engine object: game objects, components and assets.
// Objects are owned by the context's ObjectRegistry and reached across objects
// through Ref<T> (see Ref.h); a raw pointer is only valid for the call that got it.

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fp {

// Slot index plus a serial drawn from a process-wide counter. The serial is never
// zero for a live object, so a default ObjectId is null, and an id kept from an
// earlier context (or a freed slot) never matches a new object.
struct ObjectId {
  uint32_t index = 0;
  uint32_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

// Which objects are kept out of saving and automatic unloading.
enum class HideFlags : uint32_t {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,        // DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset
  HideAndDontSave = 61  // DontSave | HideInHierarchy | NotEditable
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) { return HideFlags(uint32_t(a) | uint32_t(b)); }
constexpr HideFlags operator&(HideFlags a, HideFlags b) { return HideFlags(uint32_t(a) & uint32_t(b)); }
constexpr bool HasFlag(HideFlags set, HideFlags f) { return (uint32_t(set) & uint32_t(f)) == uint32_t(f); }

// Thrown where code reads through a handle to an absent object; the dispatch point
// that called the game code catches and logs it.
class NullReferenceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Thrown for calls that are not valid in the current state ("is runtime only").
class InvalidOperationError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Object {
public:
  Object() = default;
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  template <class T>
  bool IsA() const { return GetType().IsA(T::StaticType()); }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags f) { hideFlags_ = f; }

  ObjectId id() const { return id_; }
  // Unique for the life of the process; used where an integer id is shown.
  uint32_t GetInstanceID() const { return id_.serial; }

  // Deferred to the end of the frame (after end-of-frame routines); with a delay,
  // at the first frame end at least `delaySeconds` of game time later.
  // Destroying a game object destroys its components and children.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  // Runs the destruction now: callbacks run and handles read null at once. Memory
  // is released at the frame end, so the caller's own `this` stays valid.
  static void DestroyImmediate(Object* obj);
  // Moves a root game object (or a component's object) into the scene that is
  // never unloaded by scene changes.
  static void DontDestroyOnLoad(Object* obj);

  // True from the Destroy call on (the object still reads as present until then).
  bool isDestroyPending() const { return destroyPending_; }

protected:
  // Called by the registry when the object is torn down, before memory release.
  // Game objects and components override it to run their lifecycle.
  virtual void OnTeardown() {}

private:
  friend class ObjectRegistry;
  friend class Lifecycle;
  std::string name_;
  ObjectId id_;
  HideFlags hideFlags_ = HideFlags::None;
  bool destroyPending_ = false;
};

}  // namespace fp
