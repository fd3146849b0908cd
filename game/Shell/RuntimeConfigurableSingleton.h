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

template <class T>
class RuntimeConfigurableSingleton : public fp::Asset {
  FP_GENERIC_OBJECT(RuntimeConfigurableSingleton, fp::Asset)
public:
  // Never null.
  static T* Instance() {
    bool fresh = false;
    if (!_instance) {
      _instance = fp::FindFirstLoadedObject<T>();
      fresh = true;
    }
    const std::string name = ResourceName();
    if (!_instance) _instance = fp::Resources::Load<T>(name);
    T* t = _instance.get();
    if (!t) {
      fp::Log::Error("[ERROR] [SHELL] Asset <b>{}</b> not found in Resources folder", name);
      throw fp::NullReferenceError("Settings asset \"Resources/" + name + "\" (" +
                                   std::string(T::StaticType().name) + ") not found");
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
