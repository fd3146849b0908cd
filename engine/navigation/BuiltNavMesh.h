#pragma once
// Internal to engine/navigation. One finished build as Detour data: what a
// NavMeshData shows and what agents walk on. Detour types are only declared here;
// their headers stay in the .cpp files.
//
// A build keeps Recast's polygon mesh (PolyMeshData) next to the Detour mesh so
// that links can be baked again at new end points without voxelising the level
// again (Bake); `ground` is the same polygons without links, used to snap link
// ends onto the floor. A BuiltNavMesh is immutable once made except for polygon
// flags (links switched on and off), which only the main thread writes.

#include "engine/core/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace fp::nav {

// Polygon flags: one bit per area, so an area mask is the include filter. A
// polygon with no flag bit set (a switched-off link) passes no filter.
inline constexpr int kMaxAreas = 16;
inline constexpr uint16_t AreaFlag(int area) { return static_cast<uint16_t>(1u << (area & (kMaxAreas - 1))); }

// A link as registered: world end points as authored, at the moment of baking.
struct LinkInput {
  uint32_t slot = 0;
  uint32_t generation = 0;
  Vector3 start{0}, end{0};
  float width = 0;
  int area = 0;
  bool bidirectional = true;
};

struct BakedLink {
  LinkInput link;
  Vector3 snappedStart{0}, snappedEnd{0};  // on the ground mesh
  uint32_t polyRef = 0;                    // Detour ref of the connection's polygon
};

// Recast's polygon mesh, in the layout dtCreateNavMeshData reads.
struct PolyMeshData {
  std::vector<uint16_t> verts;  // 3 per vertex, in cells
  std::vector<uint16_t> polys;  // 2 * nvp per polygon
  std::vector<uint8_t> areas;   // our area index per polygon
  std::vector<uint16_t> flags;  // AreaFlag(area)
  int vertCount = 0;
  int polyCount = 0;
  int nvp = 6;
  std::vector<uint32_t> detailMeshes;
  std::vector<float> detailVerts;
  std::vector<uint8_t> detailTris;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  float cs = 0, ch = 0;
};

struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const;
};

struct BuiltNavMesh {
  uint64_t serial = 0;  // unique per process: agents compare it to see a swap
  NavMeshBuildSettings settings;
  Bounds bounds;
  std::shared_ptr<const PolyMeshData> poly;  // null: nothing walkable
  std::shared_ptr<dtNavMesh> ground;         // without links
  std::shared_ptr<dtNavMesh> mesh;           // with links (the ground mesh when there are none)
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::vector<BakedLink> links;
  uint64_t linksSerial = 0;  // the link registrations this mesh was baked from

  bool empty() const { return !mesh; }
  int polygonCount() const { return poly ? poly->polyCount : 0; }
  const BakedLink* FindLink(uint32_t polyRef) const;
};

// The Detour mesh of `poly` (and a query on it), with `links` baked in; links whose
// ends are not within reach of the floor are left out. Thread-safe: builds run it on
// a worker, link changes on the main thread. `ground` may be given to reuse it.
// Connections start switched off: the main thread sets their flags.
std::shared_ptr<BuiltNavMesh> Bake(std::shared_ptr<const PolyMeshData> poly, const NavMeshBuildSettings& settings,
                                   const Bounds& bounds, std::shared_ptr<dtNavMesh> ground,
                                   const std::vector<LinkInput>& links, uint64_t linksSerial, std::string& error);

}  // namespace fp::nav
