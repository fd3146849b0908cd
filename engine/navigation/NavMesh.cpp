/*
 * Answers path, nearest-point and triangulation queries against the meshes registered with the
 * current navigation service, and passes registration, area and agent-type calls straight to it. A
 * path query maps the start onto a mesh, searches polygons from there under a filter built from
 * the area mask and the service's costs, then pulls the polygon list into corners. The result
 * keeps the polygons and the mesh's serial beside the corners, which lets an agent on that mesh
 * walk them without a new search.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationServiceImpl.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace fp {

namespace {
NavigationService& Svc() { return NavigationService::Current(); }
}  // namespace

NavMeshDataInstance NavMesh::AddNavMeshData(NavMeshData* data) { return Svc().AddData(data); }
void NavMesh::RemoveNavMeshData(const NavMeshDataInstance& instance) { Svc().RemoveData(instance); }

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  NavigationService::Impl& svc = Svc().impl();
  NavigationService::Impl::Placement start;
  if (!svc.FindNearest(from, areaMask, nullptr, start)) return false;
  dtQueryFilter f;
  nav::FillFilter(f, areaMask, svc.Costs());
  nav::PathResult r = nav::FindPath(*start.mesh, start.nearest.ref, start.nearest.point, to, f);
  if (r.status == NavMeshPathStatus::PathInvalid) return false;
  path.status_ = r.status;
  path.polys_ = std::move(r.polys);
  path.meshSerial_ = start.mesh->serial;
  path.start_ = start.nearest.point;
  path.end_ = r.end;
  // Kept apart from end_, which on a partial path is the reachable point; an agent given this path
  // plans again towards the requested one.
  path.requestedEnd_ = to;
  nav::StraightPath(*start.mesh, path.start_, path.end_, path.polys_.data(), static_cast<int>(path.polys_.size()),
                    path.corners_);
  return true;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is rejected along with zero and negative distances.
  if (!(maxDistance > 0)) return false;
  NavigationService::Impl& svc = Svc().impl();
  NavigationService::Impl::Placement p;
  Vector3 ext(maxDistance);
  // The extents describe a box, whose corners lie beyond maxDistance: with 1, an offset of 0.9 in
  // x and z is inside the box but 1.27 away and is refused.
  if (!svc.FindNearest(point, areaMask, &ext, p) || p.nearest.distance > maxDistance) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  p.mesh->mesh->getTileAndPolyByRefUnsafe(p.nearest.ref, &tile, &poly);
  hit.position = p.nearest.point;
  hit.distance = p.nearest.distance;
  hit.mask = 1 << poly->getArea();
  hit.hit = true;
  return true;
}

int NavMesh::GetAreaFromName(std::string_view name) { return Svc().AreaFromName(name); }
std::string NavMesh::GetAreaName(int area) { return Svc().AreaName(area); }
float NavMesh::GetAreaCost(int area) { return Svc().AreaCost(area); }
void NavMesh::SetAreaCost(int area, float cost) { Svc().SetAreaCost(area, cost); }

NavMeshBuildSettings NavMesh::GetSettingsByID(int agentTypeID) { return Svc().AgentTypeByID(agentTypeID); }
NavMeshBuildSettings NavMesh::GetSettingsByIndex(int index) { return Svc().AgentTypeByIndex(index); }
int NavMesh::GetSettingsCount() { return Svc().agentTypeCount(); }

NavMeshTriangulation NavMesh::CalculateTriangulation() {
  NavMeshTriangulation out;
  NavigationService::Impl& svc = Svc().impl();
  svc.FlushLinkChanges();
  for (const auto& slot : svc.instances) {
    if (!slot.used || !slot.data) continue;
    const auto& m = NavigationService::Impl::MeshOf(slot.data.get());
    if (!m || m->empty()) continue;
    const dtNavMesh* nav = m->mesh.get();
    for (int t = 0; t < nav->getMaxTiles(); ++t) {
      const dtMeshTile* tile = nav->getTile(t);
      if (!tile || !tile->header) continue;
      for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& p = tile->polys[i];
        // Link polygons have two end points and no surface, so they add no triangles.
        if (p.getType() != DT_POLYTYPE_GROUND) continue;
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        for (int v = 0; v < p.vertCount; ++v) {
          const float* xyz = &tile->verts[p.verts[v] * 3];
          out.vertices.emplace_back(xyz[0], xyz[1], xyz[2]);
        }
        // Fans the convex polygon from its first vertex: four vertices at base 10 give 10, 11, 12
        // and 10, 12, 13, with one area entry per triangle.
        for (int v = 2; v < p.vertCount; ++v) {
          out.indices.insert(out.indices.end(), {base, base + v - 1, base + v});
          out.areas.push_back(p.getArea());
        }
      }
    }
  }
  return out;
}

}  // namespace fp
