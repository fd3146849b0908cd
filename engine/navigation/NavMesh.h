#pragma once
// The navigation queries and registrations of the current context (a facade over
// the NavigationService). Area masks have one bit per area index (1 << area);
// AllAreas passes every area.
//
//   NavMeshData* data = NavMeshData::Create();
//   NavMeshDataInstance instance = NavMesh::AddNavMeshData(data);
//   NavMeshSourceTag::Collect(sources);
//   NavMeshBuilder::UpdateNavMeshData(data, NavMesh::GetSettingsByID(0), sources, bounds);
//   NavMeshPath path;
//   if (NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) &&
//       path.status() == NavMeshPathStatus::PathComplete) ...

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshDataInstance.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTriangulation.h"

#include <string>
#include <string_view>

namespace fp {

class NavMeshData;

class NavMesh {
public:
  static constexpr int AllAreas = -1;

  static NavMeshDataInstance AddNavMeshData(NavMeshData* data);
  static void RemoveNavMeshData(const NavMeshDataInstance& instance);

  // A path between two points on the registered meshes, through areas in the mask.
  // Each point is first mapped onto the mesh under or near it (about two agent
  // radii sideways, one agent height up or down). True with a complete path, or a
  // partial one (to the reachable point nearest `to`: another island, a closed
  // link, an area outside the mask); false, with an invalid path, when either
  // point is off the mesh. A path stays within the mesh `from` is mapped onto.
  static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
  // The mesh point nearest `point` within `maxDistance`, in the mask's areas.
  static bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit);

  // Area table (NavigationSettings): -1 for a name that is not there.
  static int GetAreaFromName(std::string_view name);
  static std::string GetAreaName(int area);
  static float GetAreaCost(int area);
  static void SetAreaCost(int area, float cost);

  // Build settings of the agent types; an unknown type reads with agentTypeID -1.
  static NavMeshBuildSettings GetSettingsByID(int agentTypeID);
  static NavMeshBuildSettings GetSettingsByIndex(int index);
  static int GetSettingsCount();

  static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace fp
