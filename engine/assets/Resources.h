#pragma once
// Loading by path from content/Resources, without extension ("Game Constants",
// "Localized/en-US", "Dialog"). Assets load as themselves; prefabs load as their
// template root (Load<SomeComponent> gives the root's component). Results are
// cached; a path that leaves the Resources folder is refused.

#include "engine/assets/RefCast.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Resources {
public:
  // Null (nothing logged) when there is no such resource or it is not a T.
  template <class T>
  static T* Load(std::string_view path) {
    return Cast<T>(LoadObject(path));
  }
  static Object* LoadObject(std::string_view path);

  // Every resource in the folder and below, in path order, that is a T.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Object* o : LoadAllObjects(folder))
      if (T* t = Cast<T>(o)) out.push_back(t);
    return out;
  }
  static std::vector<Object*> LoadAllObjects(std::string_view folder);

private:
  template <class T>
  static T* Cast(Object* o);
};

template <class T>
T* Resources::Cast(Object* o) {
  return RefCast<T>(o);
}

}  // namespace fp
