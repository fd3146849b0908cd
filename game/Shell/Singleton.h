#pragma once
// The single instance of an asset type T (T derives from Singleton<T>): the first
// loaded T (assets included), else a new in-memory one that lives until the
// context ends. Usable outside a running game too; see RuntimeSingleton for the
// variant that refuses that.

#include "engine/assets/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "game/Shell/ContextSlot.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/PersistentAsset.h"

namespace fp::game {

template <class T>
class Singleton : public fp::Asset {
  FP_GENERIC_OBJECT(Singleton, fp::Asset)
public:
  // Never null.
  static T* Instance() {
    if (T* t = _instance.get()) return t;
    T* t = fp::FindFirstLoadedObject<T>();
    if (!t) t = CreatePersistentAsset<T>();
    _instance = t;
    return t;
  }

protected:
  Singleton() = default;

private:
  // Absent until first use; reads absent again once the asset is destroyed.
  static inline ContextSlot<T> _instance;
};

}  // namespace fp::game
