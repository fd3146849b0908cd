#pragma once
// Singleton<T> for the running game only: asking for the instance outside it
// (a tool inspecting content) fails with "Singleton "<T>" is runtime only",
// because creating an in-memory asset there would outlive the tool's context.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "game/Shell/ContextSlot.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/PersistentAsset.h"

#include <string>

namespace fp::game {

template <class T>
class RuntimeSingleton : public fp::Asset {
  FP_GENERIC_OBJECT(RuntimeSingleton, fp::Asset)
public:
  // Never null. Throws InvalidOperationError when the game is not running.
  static T* Instance() {
    if (!fp::Application::isPlaying())
      throw fp::InvalidOperationError("Singleton \"" + std::string(T::StaticType().name) + "\" is runtime only");
    if (T* t = _instance.get()) return t;
    T* t = fp::FindFirstLoadedObject<T>();
    if (!t) t = CreatePersistentAsset<T>();
    _instance = t;
    return t;
  }

protected:
  RuntimeSingleton() = default;

private:
  static inline ContextSlot<T> _instance;
};

}  // namespace fp::game
