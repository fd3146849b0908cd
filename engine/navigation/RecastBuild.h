#pragma once
// Internal to engine/navigation: the voxel build, Recast's pipeline from triangles
// to a polygon mesh, then Bake. It reads only its input (a copy made on the main
// thread), so it runs on a worker thread as well as inline.

#include "engine/navigation/BuiltNavMesh.h"

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace fp::nav {

struct BuildInput {
  NavMeshBuildSettings settings;  // validated by the caller
  Bounds bounds;
  std::vector<float> verts;       // world x, y, z
  std::vector<int> tris;          // three indices per triangle
  std::vector<uint8_t> triAreas;  // area index per triangle (1: obstacle)
  std::vector<LinkInput> links;
  uint64_t linksSerial = 0;
};

struct BuildOutput {
  std::shared_ptr<BuiltNavMesh> mesh;  // null when the build failed
  std::string error;
  bool cancelled = false;  // stopped on request: not a fault, nothing to show
};

// `stop` is looked at between the pipeline's stages.
BuildOutput RunBuild(const BuildInput& input, std::stop_token stop = {});
BuildOutput Cancelled();

}  // namespace fp::nav
