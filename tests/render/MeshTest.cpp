// Generated primitives (counts, closed outward-facing faces, bounds), sharing,
// edits and merging.

#include "tests/support/TestWorld.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace fp;
using namespace fp::test;

namespace {

struct PrimitiveCase {
  PrimitiveShape shape;
  // Faces share no vertices, so that each can have its own normal: a cube has 6 faces x 4 corners
  // = 24 vertices and 6 x 2 triangles x 3 = 36 indices.
  size_t vertices, indices;
  // True when a point lies inside the solid (null for the flat ones).
  std::function<bool(const Vector3&)> inside;
};

// h is half the size of a box centred on the origin. The comparisons are strict, so a point on a
// face counts as outside.
bool InBox(const Vector3& p, const Vector3& h) { return std::abs(p.x) < h.x && std::abs(p.y) < h.y && std::abs(p.z) < h.z; }

// The wedge's 18 vertices are three quads and two triangles. An 8-sided cylinder has 4 per side
// and 8 per cap, and each cap is cut into 8 - 2 = 6 triangles.
std::vector<PrimitiveCase> Cases() {
  // Three different extents, so that swapped axes show up in the bounds.
  const Vector3 size(2, 1, 3), h = size * 0.5f;
  return {
      {{PrimitiveType::Cube, size}, 24, 36, [h](const Vector3& p) { return InBox(p, h); }},
      {{PrimitiveType::Plane, size}, 4, 6, nullptr},
      {{PrimitiveType::Quad, size}, 4, 6, nullptr},
      // The slope rises from y = -h.y at z = -h.z to y = +h.y at z = +h.z.
      {{PrimitiveType::Wedge, size}, 18, 24,
       [h](const Vector3& p) { return InBox(p, h) && (p.y + h.y) / (2 * h.y) < (p.z + h.z) / (2 * h.z); }},
      {{PrimitiveType::Cylinder, size, 8}, 8 * 4 + 16, 8 * 6 + 2 * 6 * 3,
       [h](const Vector3& p) {
         // Inside the inscribed polygon: test against each side's plane.
         if (std::abs(p.y) >= h.y) return false;
         // The corners run from +x towards +z, so a point inside gives a cross product of zero or
         // more for each side. For k = 0 the centre gives about 1.06, while (1.1, 0, 0) gives
         // about -0.11 and is rejected. Testing against the full ellipse would be wrong here, as
         // it bulges past the flat sides by more than the 0.01 used below.
         for (int k = 0; k < 8; ++k) {
           float a0 = 6.2831853f * k / 8, a1 = 6.2831853f * (k + 1) / 8;
           Vector2 e0(h.x * std::cos(a0), h.z * std::sin(a0)), e1(h.x * std::cos(a1), h.z * std::sin(a1));
           Vector2 d = e1 - e0, q = Vector2(p.x, p.z) - e0;
           if (d.x * q.y - d.y * q.x < 0) return false;
         }
         return true;
       }},
      {{PrimitiveType::Stairs, size, 12, 4}, 4 * 16 + 8, 4 * 24 + 12,
       [h](const Vector3& p) {
         if (!InBox(p, h)) return false;
         // The box test above keeps this within 0 to 3. At z = 0 it is 1.5 / 3 * 4 = 2, the third
         // step, whose top lies at -0.5 + 3 * 0.25 = 0.25.
         int step = static_cast<int>((p.z + h.z) / (2 * h.z) * 4);
         return p.y < -h.y + (step + 1) * (2 * h.y / 4);
       }},
  };
}

TEST(Primitives, CountsBoundsAndFacesThatPointOut) {
  TestWorld world;
  for (const PrimitiveCase& k : Cases()) {
    SCOPED_TRACE(MeshPrimitives::Name(k.shape.type));
    Mesh* m = Mesh::Create();
    MeshPrimitives::Build(k.shape, *m);
    EXPECT_EQ(m->vertices().size(), k.vertices);
    EXPECT_EQ(m->triangles().size(), k.indices);
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    ASSERT_EQ(m->uv().size(), m->vertices().size());
    Vector3 expected = k.shape.size;
    // The flat shapes ignore one part of the size: from (2, 1, 3) the plane keeps (2, 0, 3) and
    // the quad (2, 1, 0).
    if (k.shape.type == PrimitiveType::Plane) expected.y = 0;
    if (k.shape.type == PrimitiveType::Quad) expected.z = 0;
    EXPECT_LT(glm::length(m->bounds().size() - expected), 1e-4f);
    EXPECT_LT(glm::length(m->bounds().center), 1e-4f) << "centred";
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
      // Clockwise from the front: (b - a) x (c - a) is the face's outward normal.
      Vector3 face = math::Normalized(glm::cross(b - a, c - a));
      // A proper triangle gives length 1, so 0.5 is ample to tell it from a collapsed one.
      ASSERT_GT(glm::length(face), 0.5f) << "degenerate triangle " << i / 3;
      // Allows about 2.6 degrees, so the cylinder's sides must be flat shaded too; normals
      // smoothed around it would fail.
      for (int j = 0; j < 3; ++j) EXPECT_GT(glm::dot(face, m->normals()[t[i + j]]), 0.999f);
      if (k.inside) {
        Vector3 centre = (a + b + c) / 3.0f;
        // A small step along the normal from the triangle's centre must leave the solid, and the
        // same step back must enter it. This catches a face whose winding and normals are both
        // reversed, which the check above would accept.
        EXPECT_FALSE(k.inside(centre + face * 0.01f)) << "triangle " << i / 3 << " faces into the solid";
        EXPECT_TRUE(k.inside(centre - face * 0.01f)) << "triangle " << i / 3 << " has no solid behind it";
      }
    }
    if (k.shape.type == PrimitiveType::Plane) {
      EXPECT_EQ(m->normals()[0], Vector3(0, 1, 0));
    }
    if (k.shape.type == PrimitiveType::Quad) {
      EXPECT_EQ(m->normals()[0], Vector3(0, 0, -1));
    }
    Object::DestroyImmediate(m);
  }
}

TEST(Primitives, SharedMeshesAreOnePerShapeAndGoWithTheContext) {
  // An id, not a pointer: the first mesh is gone by the last check, and a new one could land at
  // the same address.
  ObjectId kept;
  {
    TestWorld world;
    Mesh* a = MeshPrimitives::Shared({PrimitiveType::Cube, Vector3(1)});
    EXPECT_EQ(MeshPrimitives::Shared({PrimitiveType::Cube, Vector3(1)}), a);
    EXPECT_NE(MeshPrimitives::Shared({PrimitiveType::Cube, Vector3(2)}), a);
    EXPECT_NE(MeshPrimitives::Shared({PrimitiveType::Cylinder, Vector3(1), 8}),
              MeshPrimitives::Shared({PrimitiveType::Cylinder, Vector3(1), 9}));
    kept = a->id();
    // Shared meshes are released through the render world. The log is read inside this block
    // because it goes away with the world.
    RenderWorld::Current().DestroySharedAssets();
    EXPECT_FALSE(world.log().Contains("leaked"));
  }
  TestWorld next;
  Mesh* again = MeshPrimitives::Shared({PrimitiveType::Cube, Vector3(1)});
  EXPECT_NE(again->id(), kept) << "a new context makes its own";
  RenderWorld::Current().DestroySharedAssets();
}

TEST(MeshEdits, BadIndicesAreRefusedAndNormalsAreRecomputed) {
  TestWorld world;
  Mesh* m = Mesh::Create("Tri");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  uint32_t v0 = m->version();
  // Three vertices allow indices 0 to 2. Both this list and the next, which is not a whole
  // triangle, must leave the mesh without triangles.
  EXPECT_FALSE(m->SetTriangles({0, 1, 3}));
  EXPECT_TRUE(world.log().Contains("index 3 is past the last vertex", LogSeverity::Error));
  EXPECT_FALSE(m->SetTriangles({0, 1}));
  EXPECT_TRUE(m->triangles().empty());
  ASSERT_TRUE(m->SetTriangles({0, 1, 2}));
  EXPECT_NE(m->version(), v0);
  // (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  m->RecalculateNormals();
  EXPECT_EQ(m->normals()[0], Vector3(0, 0, -1));  // clockwise as seen from -Z
  m->SetVertices({{0, 0, 0}});                       // the triangle would read past the end
  EXPECT_TRUE(m->triangles().empty());
  EXPECT_TRUE(m->normals().empty());
  Object::DestroyImmediate(m);
}

TEST(MeshMerge, PlacesPartsKeepsFrontsAndSkipsEmptyEntries) {
  TestWorld world;
  Mesh* cube = Mesh::Create("Cube");
  MeshPrimitives::Build({PrimitiveType::Cube, Vector3(1)}, *cube);
  Mesh* quad = Mesh::Create("Quad");
  MeshPrimitives::Build({PrimitiveType::Quad, Vector3(1)}, *quad);
  quad->SetColors(std::vector<Color>(4, Color{1, 0, 0, 1}));

  Matrix4x4 right = glm::translate(Matrix4x4(1), Vector3(3, 0, 0));
  // The scale applies before the move, so this cube spans x -1 to 1 and y 1.75 to 2.25.
  Matrix4x4 squashed = glm::scale(glm::translate(Matrix4x4(1), Vector3(0, 2, 0)), Vector3(2, 0.5f, 1));
  // Mirroring one axis turns the winding round, so the merge has to reverse these triangles to
  // keep the quad's front facing -Z.
  Matrix4x4 mirrored = glm::scale(glm::translate(Matrix4x4(1), Vector3(-3, 0, 0)), Vector3(-1, 1, 1));
  Mesh* merged = Mesh::Create("Merged");
  merged->CombineMeshes({{cube, right}, {cube, squashed}, {quad, mirrored}, {nullptr, Matrix4x4(1)}});

  EXPECT_EQ(merged->vertices().size(), 24u * 2 + 4);
  EXPECT_EQ(merged->triangles().size(), 36u * 2 + 6);
  Bounds b = merged->bounds();
  // The lowest x comes from the mirrored quad, -3 - 0.5. The highest x comes from the moved cube,
  // 3 + 0.5, and the highest y from the squashed one.
  EXPECT_LT(glm::length(b.min() - Vector3(-3.5f, -0.5f, -0.5f)), 1e-4f);
  EXPECT_LT(glm::length(b.max() - Vector3(3.5f, 2.25f, 0.5f)), 1e-4f);
  // Colours: white where a part had none, the quad's own red where it had them.
  ASSERT_EQ(merged->colors().size(), merged->vertices().size());
  // Parts are appended in list order, so the first vertex is a cube's and the last one the quad's.
  EXPECT_EQ(merged->colors()[0], Color::White());
  EXPECT_EQ(merged->colors().back(), (Color{1, 0, 0, 1}));
  // Every face's winding still agrees with its (transformed, unit) normal,
  // including the squashed cube's and the mirrored quad's.
  const auto& v = merged->vertices();
  const auto& t = merged->triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    Vector3 face = math::Normalized(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
    Vector3 n = merged->normals()[t[i]];
    // Scaling stretches normals as well, so they have to be brought back to unit length after the
    // transform.
    EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    EXPECT_GT(glm::dot(face, n), 0.999f) << "triangle " << i / 3;
  }
  for (Mesh* m : {cube, quad, merged}) Object::DestroyImmediate(m);
}

}  // namespace
