#pragma once
// The navigation system of one context, as an engine service: registered mesh
// data, builds (inline or on a worker thread), links, agents and the area table.
// Game code uses the NavMesh and NavMeshBuilder facades and the components; this
// is where they meet.
//
// Frame: at the async-completions step it swaps in finished builds (in request
// order; a build superseded by a newer one of the same data is dropped), completes
// their operations, bakes changed links into the meshes, then moves the enabled
// agents by Time::deltaTime(). Workers touch nothing but their own copy of the
// input, so the meshes in use are never shared with a thread. A build completes at
// the earliest in the frame after the one that asked for it; on the virtual clock
// (tests, --headless) exactly then, the main thread waiting for the worker if it
// has to, so that replays do not depend on the machine's speed.
//
// Install it at start-up (NavigationService::Install(engine)), next to the asset
// database; Current() installs it on first use otherwise.

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineService.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshDataInstance.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Engine;
class NavMeshData;
class NavigationSettings;

class NavigationService final : public EngineService {
public:
  static NavigationService& Install(Engine& engine);
  static NavigationService& Current();         // installs on first use
  static NavigationService* CurrentOrNull();   // never installs

  explicit NavigationService(Engine& engine);
  ~NavigationService() override;
  const char* serviceName() const override { return "NavigationService"; }
  void OnAsyncCompletions() override;
  void OnShutdown() override;

  // ---- Areas and agent types: the "Navigation Settings" resource when the asset
  // database has one, else the built-in table. `settings` replaces both (null: back
  // to the resource).
  void UseSettings(NavigationSettings* settings);
  int AreaFromName(std::string_view name);  // -1 when there is none
  int areaCount();
  std::string AreaName(int area);           // empty when out of range
  float AreaCost(int area);
  void SetAreaCost(int area, float cost);   // this context only; at least 1
  int agentTypeCount();
  NavMeshBuildSettings AgentTypeByIndex(int index);
  NavMeshBuildSettings AgentTypeByID(int agentTypeID);  // agentTypeID -1 when unknown

  // ---- Mesh data registrations
  NavMeshDataInstance AddData(NavMeshData* data);
  void RemoveData(const NavMeshDataInstance& instance);
  NavMeshData* DataOf(const NavMeshDataInstance& instance) const;

  // ---- Builds. False / an operation that completes at once when the settings or
  // region cannot be built (logged).
  bool Build(NavMeshData* data, const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
             const Bounds& region);
  AsyncOperation BuildAsync(NavMeshData* data, const NavMeshBuildSettings& settings,
                            const std::vector<NavMeshBuildSource>& sources, const Bounds& region);
  int pendingBuildCount() const;

  // The module's own state (NavigationServiceImpl.h).
  struct Impl;
  Impl& impl() { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fp
