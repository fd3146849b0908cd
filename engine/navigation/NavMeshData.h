#pragma once
// Navigation mesh data: the result of the latest build over a region. Create it,
// register it (NavMesh::AddNavMeshData) and (re)build it with NavMeshBuilder; an
// asynchronous build shows its result here when it is swapped in on the main
// thread. It lives until destroyed or the context ends.

#include "engine/assets/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>

namespace fp {

namespace nav {
struct BuiltNavMesh;
}

class NavMeshData final : public Asset {
  FP_OBJECT(NavMeshData, Asset)
public:
  // New empty data in the current context.
  static NavMeshData* Create();

  bool isEmpty() const;          // nothing walkable (never built, or no floor in the region)
  Bounds sourceBounds() const;   // region of the build shown
  int polygonCount() const;
  int linkCount() const;         // links baked into the mesh shown
  NavMeshBuildSettings buildSettings() const;
  // Changes whenever another mesh is swapped in (a rebuild, or links baked again).
  uint64_t version() const;

private:
  friend class NavigationService;
  std::shared_ptr<nav::BuiltNavMesh> mesh_;
  uint64_t requested_ = 0;  // serial of the latest build asked for
  uint64_t applied_ = 0;    // serial of the build shown
};

}  // namespace fp
