/*
 * Turns triangles into a navigation mesh through Recast's voxel pipeline: rasterise, filter,
 * compact, erode, split into regions, trace contours, then build polygons and detail heights,
 * which Bake receives as a PolyMeshData. Each stage consumes the result of an earlier one, so
 * their order is fixed. Between stages Run polls the stop token and leaves through Cancelled; a
 * failed stage leaves through Fail, and RunBuild turns exceptions into an error text. The Recast
 * objects are locals whose deleters free them on each of these ways out.
 */
#include "engine/navigation/RecastBuild.h"

#include "engine/navigation/NavigationSettings.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace fp::nav {

namespace {

// Recast reports faults through its context; keep the first error for the message.
class Context final : public rcContext {
public:
  // True switches logging on; with it off rcContext never calls doLog and firstError would stay
  // empty.
  Context() : rcContext(true) {}
  std::string firstError;

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

// Recast objects must go back through their own rcFree function, not delete. Passing that function
// as a template argument keeps the deleter stateless.
template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast area codes: 0 is "not walkable", so our area a travels as a + 1.
unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

// Joins the failed step with Recast's first error, if it logged one, as "step (error)". The mesh
// stays null, which marks the failure.
BuildOutput Fail(Context& ctx, const char* step) {
  BuildOutput out;
  out.error = ctx.firstError.empty() ? std::string(step) : std::string(step) + " (" + ctx.firstError + ")";
  return out;
}

BuildOutput Run(const BuildInput& in, const std::stop_token& stop) {
  const NavMeshBuildSettings& s = in.settings;
  rcConfig cfg;
  // Fields not set below, such as the tile and border size, stay 0: the region is built as one
  // piece.
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize();
  cfg.ch = s.cellHeight();
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = s.walkableHeightCells();
  cfg.walkableClimb = s.walkableClimbCells();
  cfg.walkableRadius = s.walkableRadiusCells();
  // Counted in cells and truncated: a 0.25 m cell gives 48.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);  // outline edges up to 12 m
  cfg.maxSimplificationError = 1.3f;                   // cells off the voxel outline
  cfg.minRegionArea = s.minRegionAreaCells();
  cfg.mergeRegionArea = 400;  // regions under 20 x 20 cells merge into neighbours
  cfg.maxVertsPerPoly = 6;
  // Unlike the cell counts above, both detail values are world units: a height sample every 6
  // cells, off by at most one cell height.
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  Vector3 mn = in.bounds.min(), mx = in.bounds.max();
  std::memcpy(cfg.bmin, &mn.x, sizeof(cfg.bmin));
  std::memcpy(cfg.bmax, &mx.x, sizeof(cfg.bmax));
  // Voxel heights counted from a multiple of the cell height: floors at heights on
  // that grid (0, 0.5, 1.5, ... with the default cells) come out exact.
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch;
  // The height here is the cell count along z, not upwards: a 10 x 5 m region with 0.25 m cells
  // gives 40 by 20.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  std::string error;
  const int nt = static_cast<int>(in.tris.size() / 3);
  const int nv = static_cast<int>(in.verts.size() / 3);
  BuildOutput out;
  // Without triangles the voxel stages are skipped, but Bake still runs with the bounds and links.
  // This is not a failure in itself; only Bake's error text would make it one.
  if (nt == 0) {
    out.mesh = Bake(nullptr, s, in.bounds, nullptr, in.links, in.linksSerial, error);
    out.error = error;
    return out;
  }

  if (stop.stop_requested()) return Cancelled();
  Context ctx;
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(ctx, "could not create the heightfield");

  // Walkable: facing up within the slope limit, and not of the obstacle area.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  // Cosine of the slope limit, compared with the y part of a unit normal: 45 degrees gives about
  // 0.707, and steeper faces have a smaller y.
  const float minUp = std::cos(cfg.walkableSlopeAngle * math::kDeg2Rad);
  for (int t = 0; t < nt; ++t) {
    const float* a = &in.verts[in.tris[t * 3] * 3];
    const float* b = &in.verts[in.tris[t * 3 + 1] * 3];
    const float* c = &in.verts[in.tris[t * 3 + 2] * 3];
    // The winding decides which side is up: a (0,0,0), b (0,0,1), c (1,0,0) gives (0,1,0), while
    // swapping b and c points it down and the triangle is not walkable.
    Vector3 n = glm::cross(Vector3(b[0] - a[0], b[1] - a[1], b[2] - a[2]), Vector3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
    float len = glm::length(n);
    int area = in.triAreas[t];
    // A degenerate triangle has length 0 and is left out before the division. Rejected triangles
    // keep the null area but are still rasterised, so walls and obstacles fill voxels and limit
    // the space around them.
    if (len > 0 && n.y / len > minUp && area != NavigationSettings::kNotWalkableArea) areas[t] = RecastArea(area);
  }
  // The last argument is the merge threshold: where spans merge and their tops lie within that
  // many cells, the higher area code wins, so area 3 laid over a Walkable floor keeps its own
  // code.
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), nv, in.tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return Fail(ctx, "could not rasterise the triangles");

  if (stop.stop_requested()) return Cancelled();
  // The order matters: this filter makes low steps walkable again and would undo the ledge filter
  // if it ran after it. The last one removes floors without headroom for the agent.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(ctx, "could not build the compact heightfield");
  // The compact form holds all that the later stages read, so the voxels are freed before more
  // memory is needed.
  solid.reset();
  if (stop.stop_requested()) return Cancelled();
  // Pulls the walkable area back from walls and edges by the agent's radius, so that an agent can
  // later be treated as a point. It has to come before the regions, which are cut from what is
  // left.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(ctx, "could not erode the walkable area");
  // rcBuildRegions reads this field, so it must be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail(ctx, "could not build the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail(ctx, "could not build the regions");

  if (stop.stop_requested()) return Cancelled();
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return Fail(ctx, "could not build the contours");
  std::shared_ptr<PolyMeshData> poly;
  // No contours means nothing walkable survived; poly then stays null and Bake gets the same null
  // mesh as for an empty input.
  if (cset->nconts > 0) {
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
      return Fail(ctx, "could not build the polygon mesh");
    if (stop.stop_requested()) return Cancelled();
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
      return Fail(ctx, "could not build the detail mesh");
    // Polygons store 16-bit vertex indices and 0xffff marks an unused entry, so the count has to
    // stay below it.
    if (pmesh->nverts >= 0xffff) {
      out.error = "the region has more than 65534 polygon vertices: build a smaller region or raise the voxel size";
      return out;
    }
    if (pmesh->npolys > 0) {
      poly = std::make_shared<PolyMeshData>();
      const int nvp = pmesh->nvp;
      poly->vertCount = pmesh->nverts;
      poly->polyCount = pmesh->npolys;
      poly->nvp = nvp;
      poly->verts.assign(pmesh->verts, pmesh->verts + pmesh->nverts * 3);
      // Recast reports a surface at the top of its voxel, one cell height above a
      // floor on the grid: bring the mesh back down onto the geometry (a floor
      // between grid heights ends up less than a cell height below it).
      for (int v = 0; v < pmesh->nverts; ++v)
        if (poly->verts[v * 3 + 1] > 0) --poly->verts[v * 3 + 1];
      // Each polygon takes 2 * nvp entries, its vertex indices and then its neighbours by edge: 12
      // for nvp 6.
      poly->polys.assign(pmesh->polys, pmesh->polys + pmesh->npolys * 2 * nvp);
      poly->areas.resize(static_cast<size_t>(pmesh->npolys));
      poly->flags.resize(static_cast<size_t>(pmesh->npolys));
      for (int i = 0; i < pmesh->npolys; ++i) {
        // Undoes RecastArea: code 3 becomes area 2. The clamp keeps the index inside the area
        // table even for code 0.
        int area = std::clamp(static_cast<int>(pmesh->areas[i]) - 1, 0, kMaxAreas - 1);
        poly->areas[i] = static_cast<uint8_t>(area);
        poly->flags[i] = AreaFlag(area);
      }
      poly->detailMeshes.assign(dmesh->meshes, dmesh->meshes + dmesh->nmeshes * 4);
      poly->detailVerts.assign(dmesh->verts, dmesh->verts + dmesh->nverts * 3);
      // Detail vertices are in world units, so the step down that the polygon vertices took as 1
      // is one cell height here. Both must move together or the detail surface would float above
      // its polygons.
      for (int v = 0; v < dmesh->nverts; ++v) poly->detailVerts[v * 3 + 1] -= cfg.ch;
      // Four bytes per triangle: three vertex indices and the edge flags.
      poly->detailTris.assign(dmesh->tris, dmesh->tris + dmesh->ntris * 4);
      std::memcpy(poly->bmin, pmesh->bmin, sizeof(poly->bmin));
      std::memcpy(poly->bmax, pmesh->bmax, sizeof(poly->bmax));
      poly->cs = pmesh->cs;
      poly->ch = pmesh->ch;
    }
  }
  if (stop.stop_requested()) return Cancelled();
  out.mesh = Bake(poly, s, in.bounds, nullptr, in.links, in.linksSerial, error);
  out.error = error;
  return out;
}

}  // namespace

// The result for a stopped build: the flag tells it from a real failure, since both carry an error
// text and a null mesh.
BuildOutput Cancelled() {
  BuildOutput out;
  out.cancelled = true;
  out.error = "cancelled";
  return out;
}

BuildOutput RunBuild(const BuildInput& input, std::stop_token stop) {
  try {
    return Run(input, stop);
  } catch (const std::exception& e) {  // out of memory on a worker must not end the process
    BuildOutput out;
    out.error = e.what();
    return out;
  }
}

}  // namespace fp::nav
