/*
 * Thin static entry points that hand every build to the current navigation service and keep no
 * state of their own. Two of them rebuild data the caller already has, at once or asynchronously;
 * the third creates the data first and then runs the same synchronous build on it.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/core/Object.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationService.h"

namespace fp {

bool NavMeshBuilder::UpdateNavMeshData(NavMeshData* data, const NavMeshBuildSettings& settings,
                                       const std::vector<NavMeshBuildSource>& sources, const Bounds& region) {
  return NavigationService::Current().Build(data, settings, sources, region);
}

AsyncOperation NavMeshBuilder::UpdateNavMeshDataAsync(NavMeshData* data, const NavMeshBuildSettings& settings,
                                                      const std::vector<NavMeshBuildSource>& sources,
                                                      const Bounds& region) {
  return NavigationService::Current().BuildAsync(data, settings, sources, region);
}

NavMeshData* NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                              const std::vector<NavMeshBuildSource>& sources, const Bounds& region) {
  NavMeshData* data = NavMeshData::Create();
  // On failure the new object is destroyed here, since the caller gets only null and could not
  // release it.
  if (NavigationService::Current().Build(data, settings, sources, region)) return data;
  Object::DestroyImmediate(data);
  return nullptr;
}

}  // namespace fp
