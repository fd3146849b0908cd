#pragma once
// Internal to engine/navigation: the state behind NavigationService, shared by the
// facades and components of the module. Detour types are only declared here.

#include "engine/core/Ref.h"
#include "engine/navigation/BuildWorkers.h"
#include "engine/navigation/BuiltNavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavQueries.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/RecastBuild.h"

#include <deque>
#include <future>
#include <memory>
#include <vector>

namespace fp {

class NavMeshAgent;
class NavMeshLink;

struct NavigationService::Impl {
  explicit Impl(Engine& e);

  Engine& engine;
  uint32_t id;  // tells handles of different contexts apart

  // ---- Settings
  Ref<NavigationSettings> settingsOverride;
  bool resolved = false;
  bool fromResources = false;
  std::vector<NavMeshArea> areas;
  float costs[nav::kMaxAreas];
  std::vector<NavMeshBuildSettings> agentTypes;
  void Resolve();
  const float* Costs() {
    Resolve();
    return costs;
  }

  // ---- Data
  struct InstanceSlot {
    Ref<NavMeshData> data;
    uint32_t generation = 0;
    bool used = false;
  };
  std::vector<InstanceSlot> instances;
  std::vector<Ref<NavMeshData>> datas;  // every data built here: links are baked into all
  void Track(NavMeshData* data);
  static std::shared_ptr<nav::BuiltNavMesh>& MeshOf(NavMeshData* d);
  // The mesh an instance shows now; null when removed, destroyed or empty.
  std::shared_ptr<nav::BuiltNavMesh> MeshOf(const NavMeshDataInstance& instance) const;
  NavMeshDataInstance HandleOf(uint32_t slot) const;

  // Nearest point on any registered mesh within `halfExtents` (per mesh: its
  // query extents when null) passing the area mask.
  struct Placement {
    NavMeshDataInstance instance;
    std::shared_ptr<nav::BuiltNavMesh> mesh;
    nav::Nearest nearest;
  };
  bool FindNearest(const Vector3& p, int areaMask, const Vector3* halfExtents, Placement& out);

  // ---- Builds
  struct Pending {
    Ref<NavMeshData> data;
    uint64_t serial = 0;
    int requestFrame = 0;
    std::future<nav::BuildOutput> result;
    std::stop_source stop;
    AsyncOperation op;
  };
  std::deque<Pending> pending;
  // Started with the first asynchronous build; joined when the service ends.
  std::unique_ptr<nav::BuildWorkers> workers;
  bool MakeInput(NavMeshData* data, const NavMeshBuildSettings& s, const std::vector<NavMeshBuildSource>& sources,
                 const Bounds& region, nav::BuildInput& in);
  void Apply(NavMeshData* data, nav::BuildOutput& out, uint64_t serial);
  void CompleteFinishedBuilds();
  void WaitForBuilds();

  // ---- Links: registrations by slot and generation, baked into every mesh
  struct LinkSlot {
    Ref<NavMeshLink> link;
    uint32_t generation = 0;
    bool used = false;
    bool passable = false;
    nav::LinkInput input;
  };
  std::vector<LinkSlot> links;
  uint64_t linksSerial = 1;  // bumped by every change a mesh must be baked again for
  void RegisterLink(NavMeshLink* link);
  void SetLinkGeometry(NavMeshLink* link, const nav::LinkInput& geometry);
  void SetLinkPassable(NavMeshLink* link, bool passable);
  void UnregisterLink(NavMeshLink* link);
  NavMeshLink* LinkOwner(uint32_t slot, uint32_t generation) const;
  std::vector<nav::LinkInput> CurrentLinks() const;
  void ApplyLinkFlags(nav::BuiltNavMesh& mesh) const;
  void Rebake(NavMeshData* data);
  // Bakes link changes into every mesh that is behind. Queries call it first.
  void FlushLinkChanges();

  // ---- Agents, moved in registration order
  std::vector<Ref<NavMeshAgent>> agents;
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  void StepAgents(float dt);
};

}  // namespace fp
