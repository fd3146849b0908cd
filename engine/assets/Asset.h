#pragma once
// A data object stored apart from scenes (settings, variables, events, packages).
// Loaded from a JSON file of the content folder, or made at run time with
// CreateInstance. Loaded assets live until the context shuts down.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <string>

namespace fp {

class Asset : public Object {
  FP_OBJECT(Asset, Object)
public:
  // The content-relative file it was loaded from; empty for assets made at run time.
  const std::string& assetPath() const { return path_; }

  // A new in-memory asset. Flag it DontUnloadUnusedAsset (or DontSave) when it is
  // meant to live until the context ends; otherwise destroy it, or it is reported
  // as leaked at shutdown.
  template <class T>
  static T* CreateInstance() {
    T* t = Engine::Current().registry().Create<T>();
    t->OnCreated();
    return t;
  }

protected:
  // After a load has read every field and resolved every reference.
  virtual void OnLoaded() {}
  // After CreateInstance.
  virtual void OnCreated() {}
  virtual void OnDestroy() {}
  void OnTeardown() override { OnDestroy(); }

private:
  friend class AssetDatabase;
  std::string path_;
};

}  // namespace fp
