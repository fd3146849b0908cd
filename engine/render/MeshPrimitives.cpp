/*
 * Builds primitive meshes from flat polygons and shares them by their parameters. Shared turns a
 * shape into a key and asks the RenderWorld for it; on a miss it creates a mesh, has Build fill it
 * and registers it under that key. Build describes each solid as faces, which FaceBuilder orients,
 * maps and splits into triangles before handing the lists to the mesh in one go.
 */
#include "engine/render/MeshPrimitives.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fp {

namespace {

// Collects flat faces. Each face is a convex polygon with its own vertices, so
// every face shades with its own normal (the low-poly look).
class FaceBuilder {
public:
  // `outward` only picks the side: the polygon is reversed when its winding
  // would face the other way, so callers need not get the order right.
  void Face(std::vector<Vector3> poly, const Vector3& outward) {
    // The normal comes from the first three corners, so they must not lie on one line.
    Vector3 n = math::Normalized(glm::cross(poly[1] - poly[0], poly[2] - poly[0]));
    if (glm::dot(n, outward) < 0) {
      // Order and normal flip together, so the winding keeps matching the stored normal.
      std::reverse(poly.begin(), poly.end());
      n = -n;
    }
    // Texture coordinates: the face projected on its two widest axes.
    Vector3 a = glm::abs(n);
    int ua = 0, va = 1;  // facing Z: u = x, v = y
    // A face is mapped on the two axes its normal leans on least: facing Y uses x and z, facing X
    // uses z and y. On a tie, Y goes first.
    if (a.y >= a.x && a.y >= a.z) {
      ua = 0;
      va = 2;
    } else if (a.x >= a.z) {
      ua = 2;
      va = 1;
    }
    float umin = poly[0][ua], umax = umin, vmin = poly[0][va], vmax = vmin;
    for (const Vector3& p : poly) {
      umin = std::min(umin, p[ua]);
      umax = std::max(umax, p[ua]);
      vmin = std::min(vmin, p[va]);
      vmax = std::max(vmax, p[va]);
    }
    const uint32_t base = static_cast<uint32_t>(v.size());
    for (const Vector3& p : poly) {
      v.push_back(p);
      normals.push_back(n);
      // Scales the face's own extent to 0..1: with x from -2 to 2, a corner at x = 1 gets 0.75. An
      // extent of zero gives 0 and avoids a division by zero.
      uv.emplace_back(umax > umin ? (p[ua] - umin) / (umax - umin) : 0, vmax > vmin ? (p[va] - vmin) / (vmax - vmin) : 0);
    }
    // Fans out from the first corner, which is right only for convex polygons. Four corners give
    // (0, 1, 2) and (0, 2, 3).
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
      tri.push_back(base);
      tri.push_back(base + i);
      tri.push_back(base + i + 1);
    }
  }
  void Box(const Vector3& mn, const Vector3& mx) {
    Face({{mn.x, mn.y, mn.z}, {mn.x, mx.y, mn.z}, {mx.x, mx.y, mn.z}, {mx.x, mn.y, mn.z}}, {0, 0, -1});
    Face({{mn.x, mn.y, mx.z}, {mn.x, mx.y, mx.z}, {mx.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}}, {0, 0, 1});
    Face({{mn.x, mn.y, mn.z}, {mn.x, mx.y, mn.z}, {mn.x, mx.y, mx.z}, {mn.x, mn.y, mx.z}}, {-1, 0, 0});
    Face({{mx.x, mn.y, mn.z}, {mx.x, mx.y, mn.z}, {mx.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}}, {1, 0, 0});
    Face({{mn.x, mx.y, mn.z}, {mn.x, mx.y, mx.z}, {mx.x, mx.y, mx.z}, {mx.x, mx.y, mn.z}}, {0, 1, 0});
    Face({{mn.x, mn.y, mn.z}, {mn.x, mn.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mn.y, mn.z}}, {0, -1, 0});
  }
  // Vertices go in before triangles, because SetTriangles refuses indices past the last vertex.
  // The lists are moved out, so a builder serves one mesh.
  void Into(Mesh& m) {
    m.Clear();
    m.SetVertices(std::move(v));
    m.SetNormals(std::move(normals));
    m.SetUVs(std::move(uv));
    m.SetTriangles(std::move(tri));
    m.RecalculateBounds();
  }

  std::vector<Vector3> v, normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tri;
};

}  // namespace

// Counts that do not affect the shape are written as 0, so cubes that differ only in segments or
// steps share a mesh. A unit cube gives "Cube|1|1|1|0|0".
std::string PrimitiveShape::Key() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s|%g|%g|%g|%d|%d", MeshPrimitives::Name(type), size.x, size.y, size.z,
                type == PrimitiveType::Cylinder ? segments : 0, type == PrimitiveType::Stairs ? steps : 0);
  return buf;
}

const char* MeshPrimitives::Name(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::None: return "None";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::Wedge: return "Wedge";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Stairs: return "Stairs";
  }
  // Reached only by a value outside the enum.
  return "None";
}

// `out` keeps its value when the name is unknown. "None" is a known name and returns true.
bool MeshPrimitives::Parse(std::string_view name, PrimitiveType& out) {
  static const PrimitiveType all[] = {PrimitiveType::None, PrimitiveType::Cube, PrimitiveType::Plane,
                                      PrimitiveType::Quad, PrimitiveType::Wedge, PrimitiveType::Cylinder,
                                      PrimitiveType::Stairs};
  if (name == "Ramp") {
    out = PrimitiveType::Wedge;
    return true;
  }
  for (PrimitiveType t : all)
    if (name == Name(t)) {
      out = t;
      return true;
    }
  return false;
}

void MeshPrimitives::Build(const PrimitiveShape& shape, Mesh& mesh) {
  FaceBuilder f;
  // Half extents, so shapes span -h to h. The absolute value makes a negative size build the same
  // solid as a positive one.
  const Vector3 h = glm::abs(shape.size) * 0.5f;
  switch (shape.type) {
    case PrimitiveType::None:
      break;
    case PrimitiveType::Cube:
      f.Box(-h, h);
      break;
    case PrimitiveType::Plane:
      f.Face({{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}}, {0, 1, 0});
      break;
    case PrimitiveType::Quad:
      f.Face({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}}, {0, 0, -1});
      break;
    case PrimitiveType::Wedge:
      f.Face({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}}, {0, -1, 0});
      f.Face({{-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}}, {0, 0, 1});
      // The slope runs along (0, h.y, h.z); (0, h.z, -h.y) is at right angles to it and points up
      // and towards -Z.
      f.Face({{-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, -h.z}}, {0, h.z, -h.y});
      f.Face({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}}, {-1, 0, 0});
      f.Face({{h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}}, {1, 0, 0});
      break;
    case PrimitiveType::Cylinder: {
      const int n = std::clamp(shape.segments, 3, 256);
      std::vector<Vector3> top, bottom;
      for (int k = 0; k < n; ++k) {
        float a0 = 6.2831853f * k / n, a1 = 6.2831853f * (k + 1) / n, am = (a0 + a1) * 0.5f;
        Vector3 p0(h.x * std::cos(a0), 0, h.z * std::sin(a0)), p1(h.x * std::cos(a1), 0, h.z * std::sin(a1));
        // The outward hint is taken at the middle angle of the side. The half extents are swapped
        // because an ellipse's normal leans towards its shorter axis.
        f.Face({{p0.x, -h.y, p0.z}, {p0.x, h.y, p0.z}, {p1.x, h.y, p1.z}, {p1.x, -h.y, p1.z}},
               {std::cos(am) * h.z, 0, std::sin(am) * h.x});
        top.push_back({p0.x, h.y, p0.z});
        bottom.push_back({p0.x, -h.y, p0.z});
      }
      // Each side added one rim point, so the caps have as many corners as there are sides. With
      // 12 segments the solid has 12 * 4 + 2 * 12 = 72 vertices and 24 + 20 = 44 triangles.
      f.Face(top, {0, 1, 0});
      f.Face(bottom, {0, -1, 0});
      break;
    }
    case PrimitiveType::Stairs: {
      const int n = std::clamp(shape.steps, 1, 256);
      // Size (2, 1, 3) with 5 steps gives a depth of 0.6 and a rise of 0.2; the first step spans z
      // -1.5 to -0.9 and y -0.5 to -0.3.
      const float d = 2 * h.z / n, rise = 2 * h.y / n;
      for (int i = 0; i < n; ++i) {
        float z0 = -h.z + i * d, z1 = z0 + d, y0 = -h.y + i * rise, y1 = y0 + rise;
        f.Face({{-h.x, y1, z0}, {-h.x, y1, z1}, {h.x, y1, z1}, {h.x, y1, z0}}, {0, 1, 0});   // tread
        f.Face({{-h.x, y0, z0}, {-h.x, y1, z0}, {h.x, y1, z0}, {h.x, y0, z0}}, {0, 0, -1});  // riser
        // Side panels reach from the tread down to the base, so each step closes its own column.
        f.Face({{-h.x, -h.y, z0}, {-h.x, y1, z0}, {-h.x, y1, z1}, {-h.x, -h.y, z1}}, {-1, 0, 0});
        f.Face({{h.x, -h.y, z0}, {h.x, y1, z0}, {h.x, y1, z1}, {h.x, -h.y, z1}}, {1, 0, 0});
      }
      f.Face({{-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}}, {0, 0, 1});
      f.Face({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}}, {0, -1, 0});
      break;
    }
  }
  // Runs for None too, which leaves the mesh empty.
  f.Into(mesh);
}

Mesh* MeshPrimitives::Shared(const PrimitiveShape& shape) {
  if (shape.type == PrimitiveType::None) return nullptr;
  RenderWorld& world = RenderWorld::Current();
  std::string key = shape.Key();
  // The cast also gives null when the key holds something other than a Mesh; a new mesh is then
  // built.
  if (auto* m = dynamic_cast<Mesh*>(world.FindShared(key))) return m;
  Mesh* m = Mesh::Create(Name(shape.type));
  Build(shape, *m);
  world.AddShared(key, m);
  return m;
}

}  // namespace fp
