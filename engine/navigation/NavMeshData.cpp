/*
 * Read-only view of the mesh that the navigation service, a friend, puts into mesh_. Until there
 * is one, each getter falls back to an empty value, so callers need no null check of their own.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/navigation/BuiltNavMesh.h"

namespace fp {

NavMeshData* NavMeshData::Create() {
  NavMeshData* d = Asset::CreateInstance<NavMeshData>();
  d->SetName("NavMeshData");
  // Run-time data is released with the context, not reported as a leak.
  d->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  return d;
}

bool NavMeshData::isEmpty() const { return !mesh_ || mesh_->empty(); }
Bounds NavMeshData::sourceBounds() const { return mesh_ ? mesh_->bounds : Bounds(); }
int NavMeshData::polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }
int NavMeshData::linkCount() const { return mesh_ ? static_cast<int>(mesh_->links.size()) : 0; }
NavMeshBuildSettings NavMeshData::buildSettings() const { return mesh_ ? mesh_->settings : NavMeshBuildSettings{}; }
// 0 means no mesh is held; otherwise this is the serial of the mesh itself.
uint64_t NavMeshData::version() const { return mesh_ ? mesh_->serial : 0; }

}  // namespace fp
