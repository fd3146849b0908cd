#pragma once
// Generated meshes for building levels: low-poly solids with flat faces (split
// vertices, so each face has its own normal), centred on the origin and filling
// a box of `size`. Faces carry 0..1 texture coordinates.
//   Cube     box of size x, y, z
//   Plane    flat x by z, facing +Y (floors)
//   Quad     flat x by y, facing -Z (towards a camera that looks along +Z)
//   Wedge    ramp rising from the -Z edge to the +Z edge (a slope, a back wall,
//            two triangular sides, a bottom)
//   Cylinder `segments` faceted sides around Y, elliptical when x != z, with caps
//   Stairs   `steps` steps rising towards +Z, a back wall, solid sides, a bottom

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace fp {

class Mesh;

enum class PrimitiveType : uint8_t { None = 0, Cube, Plane, Quad, Wedge, Cylinder, Stairs };

struct PrimitiveShape {
  PrimitiveType type = PrimitiveType::Cube;
  Vector3 size{1};
  int segments = 12;  // Cylinder: 3..256
  int steps = 4;      // Stairs: 1..256
  std::string Key() const;  // identifies the generated mesh ("Cube|1|1|1|12|4")
};

class MeshPrimitives {
public:
  // Fills `mesh` (replacing its contents). Out-of-range counts are clamped.
  static void Build(const PrimitiveShape& shape, Mesh& mesh);
  // The context's shared mesh for the shape, made on first use; never edit it.
  static Mesh* Shared(const PrimitiveShape& shape);

  static const char* Name(PrimitiveType t);
  // Case-sensitive; "Ramp" is another name of Wedge. False when unknown.
  static bool Parse(std::string_view name, PrimitiveType& out);
};

}  // namespace fp
