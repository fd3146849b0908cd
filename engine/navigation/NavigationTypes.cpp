/*
 * Registers the module's components and its settings asset with the type registry, once per
 * process. The work sits in the initialiser of a function-local static, so later calls do nothing
 * and concurrent first calls wait for it.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavQuad.h"
#include "engine/navigation/NavigationSettings.h"

namespace fp {

void RegisterNavigationTypes() {
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<NavMeshSourceTag>();
    r.Register<NavBox>();
    r.Register<NavQuad>();
    r.Register<NavMeshLink>();
    r.Register<NavMeshAgent>();
    r.Register<NavigationSettings>();
    return true;
  }();
  (void)done;
}

}  // namespace fp
