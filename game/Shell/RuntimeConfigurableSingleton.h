#pragma once
// A settings asset reached through T::Instance() (T derives from
// RuntimeConfigurableSingleton<T>): the first loaded T, else the resource named
// after T with spaces at its capitals ("GameConstants" -> "Resources/Game
// Constants"). OnInstanceLoad() runs once each time the instance is acquired.
//
// A missing settings asset is the one failure that is not carried past: the
// error line "[ERROR] [SHELL] Asset <b>Name</b> not found in Resources folder" is
// logged and NullReferenceError thrown, aborting whatever asked. Nothing is
// cached, so the next access tries again.

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "game/Shell/ContextSlot.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/SplitCamelCase.h"

#include <string>
#include <string_view>

namespace fp::game {

// The settings object of type T for both configurable singleton bases: the
// cached one, else the first loaded T (`fresh` then says it was acquired now),
// else the resource `resource`. Null when there is none.
template <class T>
T* LookUpSettings(ContextSlot<T>& slot, const std::string& resource, bool& fresh) {
  fresh = false;
  if (!slot) {
    slot = fp::FindFirstLoadedObject<T>();
    fresh = true;
  }
  if (!slot) slot = fp::Resources::Load<T>(resource);
  return slot.get();
}

template <class T>
fp::NullReferenceError SettingsNotFound(const std::string& resource) {
  return fp::NullReferenceError("Settings asset \"Resources/" + resource + "\" (" + std::string(T::StaticType().name) +
                                ") not found");
}

template <class T>
class RuntimeConfigurableSingleton : public fp::Asset {
  FP_GENERIC_OBJECT(RuntimeConfigurableSingleton, fp::Asset)
public:
  // Never null.
  static T* Instance() {
    bool fresh = false;
    const std::string name = ResourceName();
    T* t = LookUpSettings(_instance, name, fresh);
    if (!t) {
      fp::Log::Error("[ERROR] [SHELL] Asset <b>{}</b> not found in Resources folder", name);
      throw SettingsNotFound<T>(name);
    }
    if (fresh) static_cast<RuntimeConfigurableSingleton*>(t)->OnInstanceLoad();
    return t;
  }

  // Hook for content tools; the game never calls it.
  static void CreateDefaults() {}
  static std::string SplitCamelCase(std::string_view input) { return ::fp::game::SplitCamelCase(input); }
  // The name under Resources/ that T loads from.
  static std::string ResourceName() { return SplitCamelCase(T::StaticType().name); }

protected:
  RuntimeConfigurableSingleton() = default;
  // Once per acquisition, after the instance is cached.
  virtual void OnInstanceLoad() = 0;

private:
  static inline ContextSlot<T> _instance;
};

}  // namespace fp::game
