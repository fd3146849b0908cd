#pragma once
// Registers the navigation module's components and assets with the loaders
// (NavMeshSourceTag, NavBox, NavQuad, NavMeshLink, NavMeshAgent,
// NavigationSettings). Idempotent; the navigation service calls it.

namespace fp {

void RegisterNavigationTypes();

}  // namespace fp
