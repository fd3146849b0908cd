// Fields and operations of the engine's own types, for scenes and action lists.

#include "engine/assets/Asset.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/Reflect.h"

namespace fp {

void RegisterEngineTypes() {
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Object>();
    r.Register<Asset>();
    r.Register<BinaryAsset>();
    r.Register<Transform>();
    // GameObject and Behaviour operations that authored calls use.
    TypeDescriptor* go = const_cast<TypeDescriptor*>(&r.Register<GameObject>());
    TypeBuilder<GameObject>(*go).Operation("SetActive", &GameObject::SetActive);
    TypeDescriptor* b = const_cast<TypeDescriptor*>(&r.Register<Behaviour>());
    TypeBuilder<Behaviour>(*b).Operation("SetEnabled", &Behaviour::SetEnabled);
    return true;
  }();
  (void)done;
}

}  // namespace fp
