#pragma once
// One mesh and the matrix that places it, for Mesh::CombineMeshes. An entry
// without a mesh is skipped (a reused combine buffer may be longer than a group).

#include "engine/core/Math.h"

namespace fp {

class Mesh;

struct CombineInstance {
  const Mesh* mesh = nullptr;
  Matrix4x4 transform{1};
};

}  // namespace fp
