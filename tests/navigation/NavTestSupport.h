#pragma once
// A small navigation world for the tests: floors and obstacles as NavBox sources,
// a build over a fixed region, links and agents.
//
// The default layout (top faces at y = 0): floor A over x in [-5, 5], island B over
// x in [8, 18] (both z in [-5, 5]), so A and B are apart by a 3 m gap; an optional
// bridge over x in [5, 8], z in [-1, 1]. With the default agent (radius 0.5) the
// walkable edges of A and B lie at x = 4.5 and x = 8.5.

#include "tests/support/TestWorld.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavigationService.h"

#include <string>

namespace fp::test {

std::string NavTestDataDir();

inline const Bounds kRegion{Vector3(6, 0, 0), Vector3(30, 6, 14)};

class NavWorld {
public:
  explicit NavWorld(WorldOptions options = {});

  TestWorld& world() { return world_; }
  NavigationService& service() { return *service_; }

  GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size, int area = 0);
  GameObject* FloorA() { return Box("Floor A", {0, -0.1f, 0}, {10, 0.2f, 10}); }
  GameObject* IslandB() { return Box("Island B", {13, -0.1f, 0}, {10, 0.2f, 10}); }
  GameObject* Bridge(int area = 0) { return Box("Bridge", {6.5f, -0.1f, 0}, {3, 0.2f, 2}, area); }
  NavMeshLink* Link(const Vector3& start, const Vector3& end, int area);
  NavMeshAgent* Agent(const Vector3& onFloor, float baseOffset = 0.5f);

  // Collects the sources now and builds `data` (a new registered one when null).
  NavMeshData* Build(NavMeshData* data = nullptr, const NavMeshBuildSettings& settings = {},
                     const Bounds& region = kRegion);

  // Steps frames until `done` or `seconds` of game time; true when `done` held.
  template <class F>
  bool StepUntil(F done, double seconds = 10) {
    int frames = static_cast<int>(seconds * 30);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world_.Step();
    }
    return done();
  }

private:
  TestWorld world_;
  NavigationService* service_;
};

inline float Dist2D(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace fp::test
