#pragma once
// The debug-draw tests' level, built in code (tops of the floor at y = 0):
// - a 12 x 1 x 8 floor centred under the origin: a white cube, a box collider, a
//   navigation box source;
// - a trigger sphere of radius 1 at (0, 1, 2);
// - an open bidirectional link from (-4, 0, -2) to (-1, 0, -2) and a closed
//   one-way link from (1, 0, -2) to (4, 0, -2), both 0.4 wide;
// - a 1 x 1.5 x 1 white block (drawn, no collider, no navigation source) standing
//   over (3.5, 0, -2), the closed link's last metre;
// - a camera tagged "MainCamera" at (0, 14, -9) looking at (0, 0, 1), and a light.
// The navigation mesh is built by Build().

#include "engine/core/Math.h"

namespace fp {
class Camera;
class GameObject;
class NavMeshLink;
class SphereCollider;
}  // namespace fp

namespace fp::test {

struct DebugDrawScene {
  Camera* camera = nullptr;
  GameObject* floor = nullptr;
  GameObject* block = nullptr;
  SphereCollider* trigger = nullptr;
  NavMeshLink* openLink = nullptr;
  NavMeshLink* closedLink = nullptr;

  // Makes the objects in the active scene.
  void Create();
  // Builds a registered navigation mesh from the navigation sources over the level.
  void Build();
};

}  // namespace fp::test
