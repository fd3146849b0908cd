#pragma once
// Builds navigation mesh data from build sources over an axis-aligned region
// (world space; geometry outside it is clipped). Links registered at the time are
// baked in. The synchronous form replaces the data's mesh at once; the
// asynchronous one copies the sources' triangles now, builds on a worker thread,
// and swaps the result in on the main thread at a later frame's async-completions
// step, before the operation completes. Agents keep walking on the old mesh until
// the swap and plan again after it.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

#include <vector>

namespace fp {

class NavMeshData;

class NavMeshBuilder {
public:
  // False (logged; the data keeps its mesh) when the settings or region cannot be
  // built or the build fails.
  static bool UpdateNavMeshData(NavMeshData* data, const NavMeshBuildSettings& settings,
                                const std::vector<NavMeshBuildSource>& sources, const Bounds& region);
  // An operation that completes once the result is shown (or dropped: a failed
  // build, or one superseded by a newer build of the same data).
  static AsyncOperation UpdateNavMeshDataAsync(NavMeshData* data, const NavMeshBuildSettings& settings,
                                               const std::vector<NavMeshBuildSource>& sources, const Bounds& region);
  // New data built synchronously; null when the build failed.
  static NavMeshData* BuildNavMeshData(const NavMeshBuildSettings& settings,
                                       const std::vector<NavMeshBuildSource>& sources, const Bounds& region);
};

}  // namespace fp
