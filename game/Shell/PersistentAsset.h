#pragma once
// A new in-memory asset meant to live until the context ends: flagged not to be
// saved and never unloaded as unused (the asset database frees it at shutdown),
// and marked to survive scene changes.

#include "engine/assets/Asset.h"

namespace fp::game {

template <class T>
T* CreatePersistentAsset() {
  T* t = fp::Asset::CreateInstance<T>();
  t->SetHideFlags(fp::HideFlags::DontSave);
  fp::Object::DontDestroyOnLoad(t);
  return t;
}

}  // namespace fp::game
