/*
 * Turns a polygon mesh and a list of links into a Detour navigation mesh with a query bound to it.
 * Bake first gets a mesh of the floor alone and uses it to move the link ends onto the floor, then
 * builds a second mesh from the same polygons plus the links that landed. The links' polygon
 * references are read back from that second mesh, and FindLink searches them. Failures return null
 * with the reason in the error text.
 */
#include "engine/navigation/BuiltNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace fp::nav {

// FindLink takes references as uint32_t, so 64-bit ones would be cut short on the way in.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "Detour must be built with 32-bit poly refs");

namespace {

std::atomic<uint64_t> gMeshSerial{0};

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};

// How far a link end may be from the floor and still be snapped onto it: doors put
// their pivots in the doorway, a radius or more away from the eroded floor, and
// halfway up an agent's height at most.
Vector3 SnapExtents(const NavMeshBuildSettings& s, float width) {
  // With radius 0.5 and cell size 0.25, a link 1 wide searches 1.5 to each side (0.5 against 1.0 +
  // 0.5), while one 4 wide searches 2.
  float horizontal = std::max(width * 0.5f, s.agentRadius * 2.0f + s.cellSize() * 2.0f);
  return {horizontal, std::max(s.agentHeight, s.agentClimb * 2.0f), horizontal};
}

std::shared_ptr<dtNavMesh> CreateMesh(const PolyMeshData& p, const NavMeshBuildSettings& s,
                                      const std::vector<BakedLink>& links, std::string& error) {
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = p.verts.data();
  params.vertCount = p.vertCount;
  params.polys = p.polys.data();
  params.polyAreas = p.areas.data();
  params.polyFlags = p.flags.data();
  params.polyCount = p.polyCount;
  params.nvp = p.nvp;
  params.detailMeshes = p.detailMeshes.data();
  params.detailVerts = p.detailVerts.data();
  params.detailVertsCount = static_cast<int>(p.detailVerts.size() / 3);
  params.detailTris = p.detailTris.data();
  params.detailTriCount = static_cast<int>(p.detailTris.size() / 4);

  std::vector<float> conVerts, conRad;
  std::vector<uint16_t> conFlags;
  std::vector<uint8_t> conAreas, conDir;
  std::vector<uint32_t> conIds;
  // The ends are already on the floor: the radius only has to find the polygon
  // under them.
  const float radius = std::max(p.cs * 2.0f, 0.05f);
  for (size_t i = 0; i < links.size(); ++i) {
    const BakedLink& l = links[i];
    conVerts.insert(conVerts.end(), {l.snappedStart.x, l.snappedStart.y, l.snappedStart.z, l.snappedEnd.x,
                                     l.snappedEnd.y, l.snappedEnd.z});
    conRad.push_back(radius);
    // Flags of 0 match no include mask, so a standard dtQueryFilter refuses the connection until
    // flags are set on its polygon.
    conFlags.push_back(0);
    conAreas.push_back(static_cast<uint8_t>(l.link.area));
    conDir.push_back(l.link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // The user id is the index into links, which lets Bake match Detour's connections to its own
    // list after some have been left out.
    conIds.push_back(static_cast<uint32_t>(i));
  }
  // Taken only after the loop, since growing the vectors can move their storage; they must live
  // until dtCreateNavMeshData has copied them.
  params.offMeshConVerts = conVerts.data();
  params.offMeshConRad = conRad.data();
  params.offMeshConFlags = conFlags.data();
  params.offMeshConAreas = conAreas.data();
  params.offMeshConDir = conDir.data();
  params.offMeshConUserID = conIds.data();
  params.offMeshConCount = static_cast<int>(links.size());

  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  dtVcopy(params.bmin, p.bmin);
  dtVcopy(params.bmax, p.bmax);
  params.cs = p.cs;
  params.ch = p.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "Detour could not create the mesh data";
    return nullptr;
  }
  std::shared_ptr<dtNavMesh> mesh(dtAllocNavMesh(), MeshDeleter{});
  if (!mesh) {
    dtFree(data);
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  // Once init succeeds, DT_TILE_FREE_DATA makes the mesh free the data; until then the failure
  // paths have to free it here.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "Detour could not initialise the navigation mesh";
    return nullptr;
  }
  return mesh;
}

}  // namespace

void QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

const BakedLink* BuiltNavMesh::FindLink(uint32_t polyRef) const {
  for (const BakedLink& l : links)
    if (l.polyRef == polyRef) return &l;
  return nullptr;
}

std::shared_ptr<BuiltNavMesh> Bake(std::shared_ptr<const PolyMeshData> poly, const NavMeshBuildSettings& settings,
                                   const Bounds& bounds, std::shared_ptr<dtNavMesh> ground,
                                   const std::vector<LinkInput>& links, uint64_t linksSerial, std::string& error) {
  auto out = std::make_shared<BuiltNavMesh>();
  out->serial = ++gMeshSerial;
  out->settings = settings;
  out->bounds = bounds;
  out->linksSerial = linksSerial;
  if (!poly || poly->polyCount == 0) return out;  // nothing walkable: an empty mesh is still a result
  out->poly = poly;
  // Passing a ground mesh saves this build; it must come from the same polygons, because the
  // linked mesh below is built from poly.
  out->ground = ground ? std::move(ground) : CreateMesh(*poly, settings, {}, error);
  if (!out->ground) return nullptr;

  std::vector<BakedLink> baked;
  if (!links.empty()) {
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> snap(dtAllocNavMeshQuery());
    if (!snap || dtStatusFailed(snap->init(out->ground.get(), 64))) {
      error = "out of memory for the link query";
      return nullptr;
    }
    dtQueryFilter all;
    all.setIncludeFlags(0xffff);
    for (const LinkInput& l : links) {
      Vector3 ext = SnapExtents(settings, l.width);
      dtPolyRef a = 0, b = 0;
      BakedLink bl;
      bl.link = l;
      snap->findNearestPoly(&l.start.x, &ext.x, &all, &a, &bl.snappedStart.x);
      snap->findNearestPoly(&l.end.x, &ext.x, &all, &b, &bl.snappedEnd.x);
      // A link with either end off the floor is dropped without an error, so positions in baked
      // can differ from those in links.
      if (a && b) baked.push_back(bl);
    }
  }
  if (baked.empty()) {
    // Both members then share one mesh, so a later change to polygon flags shows through either.
    out->mesh = out->ground;
  } else {
    out->mesh = CreateMesh(*poly, settings, baked, error);
    if (!out->mesh) return nullptr;
    // Detour keeps the connections whose start lies in the tile, in input order;
    // find each one's polygon through the user id.
    const dtNavMesh* nav = out->mesh.get();
    const dtMeshTile* tile = nav->getTile(0);
    dtPolyRef base = nav->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
      const dtOffMeshConnection& con = tile->offMeshCons[i];
      // Connections are numbered after the floor polygons: with 100 of those, the first one kept
      // is polygon 100, and OR-ing it into the tile's base gives its full reference.
      if (con.userId < baked.size()) baked[con.userId].polyRef = base | static_cast<dtPolyRef>(con.poly);
    }
    // Links still at 0 were not kept by Detour. They go only now, since user ids index baked and
    // an earlier erase would shift them.
    baked.erase(std::remove_if(baked.begin(), baked.end(), [](const BakedLink& l) { return l.polyRef == 0; }),
                baked.end());
  }
  out->links = std::move(baked);
  out->query.reset(dtAllocNavMeshQuery());
  if (!out->query || dtStatusFailed(out->query->init(out->mesh.get(), 4096))) {
    error = "out of memory for the navigation query";
    return nullptr;
  }
  return out;
}

}  // namespace fp::nav
