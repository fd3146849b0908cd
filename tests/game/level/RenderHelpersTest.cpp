// The level's render helpers: mesh merging, sprite ordering by distance and the
// pointer-event module for 3D colliders.
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/level/MeshCombiner.h"
#include "game/level/PhysicsRaycaster.h"
#include "game/level/SpritesBruteSorting.h"
#include "game/level/SpritesBruteSortingTag.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game {
namespace {

// gtest builds a new fixture, and with it a new TestWorld, for each test. The world member is
// constructed before the constructor body runs, so the scene is already started when a test begins
// creating objects.
class RenderHelpers : public ::testing::Test {
protected:
  RenderHelpers() {
    world.AddScene("Level");
    world.Start("Level");
  }

  // The hide flag exempts the material from unused-asset unloading, so the raw pointer that tests
  // compare against after a Step stays valid.
  static fp::Material* MakeMaterial(const std::string& name) {
    fp::Material* m = fp::Material::Create("Lit", name);
    m->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    return m;
  }

  // The position is in world space even under a parent: with the level at x = 10 and a cube at x =
  // 10, the merged bounds start at 9.5, not 19.5. A null parent puts the cube at the scene root.
  static fp::MeshRenderer* Cube(const std::string& name, fp::Transform* parent, const fp::Vector3& at,
                                fp::Material* mat, int order = 0) {
    fp::GameObject* go = fp::GameObject::CreateChild(name, parent);
    go->transform()->SetPosition(at);
    go->AddComponent<fp::MeshFilter>()->SetPrimitive({});
    auto* r = go->AddComponent<fp::MeshRenderer>();
    r->SetSharedMaterial(mat);
    r->SetSortingOrder(order);
    return r;
  }

  // Looks at direct children only and returns them in child order, which the sorting-slot test
  // relies on when it compares a whole list.
  static std::vector<fp::GameObject*> Batched(fp::Transform* under) {
    std::vector<fp::GameObject*> out;
    // rfind with position 0 can match at the start alone, so this is a prefix test that does not
    // scan the rest of the name.
    for (fp::Transform* c : under->children())
      if (c->gameObject()->name().rfind("Batched(", 0) == 0) out.push_back(c->gameObject());
    return out;
  }

  // Nothing the pieces do in these worlds may log an error (an exception caught
  // at a dispatch point is logged as one).
  void TearDown() override {
    for (const auto& r : world.log().records())
      EXPECT_LT(r.severity, fp::LogSeverity::Error) << r.text;
  }

  fp::test::TestWorld world;
};

TEST_F(RenderHelpers, MeshCombinerMergesSameMaterialAndLeavesTaggedObjectsAlone) {
  fp::Material* red = MakeMaterial("Red");
  fp::GameObject* level = fp::GameObject::Create("Level");
  // The level stands off the origin while the merged object must end at world position 0 with
  // scale 1. The vertices therefore have to be carried into world space; leaving the parent's
  // offset in would shift the bounds by 10.
  level->transform()->SetPosition({10, 0, 0});
  auto* one = Cube("One", level->transform(), {10, 0, 0}, red);
  auto* two = Cube("Two", level->transform(), {13, 2, 0}, red);
  auto* kept = Cube("Kept", level->transform(), {20, 0, 0}, red);
  kept->gameObject()->SetTag("Ignore Mesh Combiner");
  auto* combiner = level->AddComponent<MeshCombiner>();
  EXPECT_EQ(MeshCombiner::StaticType().executionOrder, 1000);
  world.Step(1);

  std::vector<fp::GameObject*> merged = Batched(level->transform());
  ASSERT_EQ(merged.size(), 1u);
  fp::GameObject* b = merged[0];
  EXPECT_EQ(b->name(), "Batched(Red)");
  EXPECT_EQ(b->tag(), combiner->Tag);
  EXPECT_EQ(b->transform()->position(), fp::Vector3(0));
  EXPECT_EQ(b->transform()->localScale(), fp::Vector3(1));
  EXPECT_FALSE(one->enabled());
  EXPECT_FALSE(two->enabled());
  EXPECT_TRUE(kept->enabled()) << "the tagged cube is left alone";

  auto* r = b->GetComponent<fp::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sharedMaterial(), red);
  fp::Mesh* mesh = b->GetComponent<fp::MeshFilter>()->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  // Vertices are appended, not welded, so two cubes give exactly twice one cube's count. The
  // disabled source cube still has its own mesh to compare with.
  EXPECT_EQ(mesh->vertexCount(), 2 * one->filter()->sharedMesh()->vertexCount());
  // The merged mesh stands where the two cubes stood.
  fp::Bounds placed = r->bounds();
  // Unit cubes centred at x = 10 and x = 13 span 10 - 0.5 = 9.5 to 13 + 0.5 = 13.5, and the one
  // raised to y = 2 tops out at 2.5. Including the tagged cube would push the right edge to 20.5.
  EXPECT_NEAR(placed.min().x, 9.5f, 1e-4);
  EXPECT_NEAR(placed.max().x, 13.5f, 1e-4);
  EXPECT_NEAR(placed.max().y, 2.5f, 1e-4);

  // Acting once: a second frame merges nothing more.
  world.Step(1);
  EXPECT_EQ(Batched(level->transform()).size(), 1u);
}

// A shared material is not enough to merge: renderers must also agree on sorting layer and order,
// since one merged renderer can hold just one such pair.
TEST_F(RenderHelpers, MeshCombinerKeepsSortingSlotsApart) {
  fp::Material* m = MakeMaterial("Glass");
  fp::GameObject* level = fp::GameObject::Create("Level");
  Cube("Front", level->transform(), {0, 0, 0}, m, 0);
  Cube("Back", level->transform(), {2, 0, 0}, m, 1);
  // A sorting group above a renderer gives the slot, whatever the renderer says.
  fp::GameObject* grouped = fp::GameObject::CreateChild("Grouped", level->transform());
  auto* group = grouped->AddComponent<fp::SortingGroup>();
  group->SetSortingLayerID(2);
  group->SetSortingOrder(5);
  // Its own order of 1 equals that of Back. If the renderer's values were used instead of the
  // group's, the two would share slot {0, 1} and two batches would come out, not three.
  Cube("Inside", grouped->transform(), {4, 0, 0}, m, 1);
  level->AddComponent<MeshCombiner>();
  world.Step(1);

  std::vector<fp::GameObject*> merged = Batched(level->transform());
  ASSERT_EQ(merged.size(), 3u);
  std::vector<std::pair<int, int>> slots;
  for (fp::GameObject* b : merged) {
    auto* r = b->GetComponent<fp::MeshRenderer>();
    slots.push_back({r->sortingLayerID(), r->sortingOrder()});
    EXPECT_EQ(b->name(), "Batched(Glass)");
  }
  EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {2, 5}})) << "in first-seen order";
}

TEST_F(RenderHelpers, MeshCombinerWithAnExplicitListMergesOnlyThat) {
  fp::Material* m = MakeMaterial("Rock");
  fp::GameObject* level = fp::GameObject::Create("Level");
  auto* listed = Cube("Listed", level->transform(), {0, 0, 0}, m);
  // At the scene root, outside the combiner's hierarchy, so a search below the combiner could not
  // supply it even without the tag.
  auto* tagged = Cube("Tagged", nullptr, {3, 0, 0}, m);
  tagged->gameObject()->SetTag("Ignore Mesh Combiner");
  auto* other = Cube("Other", level->transform(), {6, 0, 0}, m);
  auto* combiner = level->AddComponent<MeshCombiner>();
  // Both fields have to be set before the first Step, because the combiner merges once, in that
  // frame.
  combiner->explicitRenderers = true;
  combiner->renderers = {listed, tagged};
  world.Step(1);
  ASSERT_EQ(Batched(level->transform()).size(), 1u);
  EXPECT_FALSE(listed->enabled());
  EXPECT_FALSE(tagged->enabled()) << "the tag only filters the search, not the list";
  EXPECT_TRUE(other->enabled());
}

// Sprites at horizontal distances 1, 2 and 3 from the camera, made in shuffled
// order, for a perspective camera and an orthographic one looking along +Z.
TEST_F(RenderHelpers, SpritesAreOrderedNearestOnTop) {
  // Both passes run in one world, so each must remove its camera and sprites before the next
  // begins.
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    fp::GameObject* cam = fp::GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 5, 0});
    cam->AddComponent<fp::Camera>()->SetOrthographic(ortho);
    std::vector<fp::SpriteRenderer*> sprites;
    // Sideways offsets change nothing for the orthographic sort (depth along the view).
    for (float d : {2.0f, 3.0f, 1.0f}) {
      fp::GameObject* go = fp::GameObject::Create("Sprite");
      // The height difference to the camera is 8 for each sprite, so it cannot change their order.
      go->transform()->SetPosition({ortho ? d * 0.5f : 0.0f, -3, d});
      sprites.push_back(go->AddComponent<fp::SpriteRenderer>());
      go->AddComponent<SpritesBruteSortingTag>();
    }
    world.Step(1);
    // The vector keeps creation order (2, 3, 1), so index 2 is the nearest sprite. The nearest
    // gets 0 and each one behind it gets one less: distance 1 gives 0, 2 gives -1, 3 gives -2.
    EXPECT_EQ(sprites[2]->sortingOrder(), 0);
    EXPECT_EQ(sprites[0]->sortingOrder(), -1);
    EXPECT_EQ(sprites[1]->sortingOrder(), -2);
    EXPECT_EQ(SpritesBruteSorting::Instance()->Tags.size(), 3u);

    // Moving the camera past them reverses the order the next frame.
    cam->transform()->SetPosition({0, 5, 4});
    // Depth along the view has a sign. Without the turn the sprites would lie behind the camera at
    // depths -2, -1 and -3, which still sorts z = 1 first.
    if (ortho) cam->transform()->SetForward({0, 0, -1});
    world.Step(1);
    EXPECT_EQ(sprites[1]->sortingOrder(), 0);
    EXPECT_EQ(sprites[2]->sortingOrder(), -2);

    fp::Object::Destroy(cam);
    for (auto* s : sprites) fp::Object::Destroy(s->gameObject());
    // The sorter outlives the pass and holds on to a camera. Clearing the reference lets it find
    // the orthographic camera next time round, as the test never assigns one itself.
    SpritesBruteSorting::Instance()->camera.Reset();
    // Destroy is deferred, so a frame has to pass before the tags are gone from the list.
    world.Step(1);
    EXPECT_TRUE(SpritesBruteSorting::Instance()->Tags.empty()) << "tags leave the list with their objects";
  }
}

TEST_F(RenderHelpers, SortingGroupTakesTheOrderAndABareTagRemovesItself) {
  fp::GameObject* cam = fp::GameObject::Create("Camera");
  cam->AddComponent<fp::Camera>();
  fp::GameObject* grouped = fp::GameObject::Create("Grouped");
  grouped->transform()->SetPosition({0, 0, 2});
  auto* group = grouped->AddComponent<fp::SortingGroup>();
  auto* inner = grouped->AddComponent<fp::SpriteRenderer>();
  inner->SetSortingOrder(7);
  grouped->AddComponent<SpritesBruteSortingTag>();
  fp::GameObject* near = fp::GameObject::Create("Near");
  near->transform()->SetPosition({0, 0, 1});
  near->AddComponent<fp::SpriteRenderer>();
  near->AddComponent<SpritesBruteSortingTag>();
  fp::GameObject* bare = fp::GameObject::Create("Bare");
  // Closer than both others, so if it were sorted it would take 0 and push Near to -1 and Grouped
  // to -2. The -1 expected for the group shows that it took no place.
  bare->transform()->SetPosition({0, 0, 0.5f});
  bare->AddComponent<SpritesBruteSortingTag>();
  world.Step(1);

  EXPECT_EQ(bare->GetComponent<SpritesBruteSortingTag>(), nullptr) << "removed itself";
  auto& tags = SpritesBruteSorting::Instance()->Tags;
  ASSERT_EQ(tags.size(), 2u) << "the bare tag was never sorted";
  EXPECT_EQ(group->sortingOrder(), -1);
  EXPECT_EQ(inner->sortingOrder(), 7) << "the group's renderer keeps its own order";
  // The tag reports the order of whatever it drives, here the group's -1 and not the renderer's 7.
  EXPECT_EQ(grouped->GetComponent<SpritesBruteSortingTag>()->sortingOrder(), -1);
}

// The base constructor runs first, so the scene exists before the camera and boxes are made. On
// the 200 by 100 screen the centre pixel (100, 50) looks straight down +Z through both boxes.
class Raycasting : public RenderHelpers {
protected:
  Raycasting() {
    fp::RenderWorld::Current().SetScreenSize(200, 100);
    fp::GameObject* go = fp::GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<fp::Camera>();
    raycaster = go->AddComponent<PhysicsRaycaster>();
    nearBox = Box("Near", 0);
    farBox = Box("Far", 5);
  }

  // The default collider is a unit cube, so its front face lies at z - 0.5: -0.5 for the near box
  // and 4.5 for the far one.
  static fp::GameObject* Box(const std::string& name, float z) {
    fp::GameObject* go = fp::GameObject::Create(name);
    go->transform()->SetPosition({0, 0, z});
    go->AddComponent<fp::BoxCollider>();
    return go;
  }

  // The second argument pre-fills the list with that many blank results, standing for hits from
  // earlier modules. They stay at the front of the returned list.
  std::vector<fp::RaycastResult> Cast(fp::Vector2 at, size_t already = 0) {
    fp::PointerEventData e;
    e.position = at;
    std::vector<fp::RaycastResult> results(already);
    raycaster->Raycast(e, results);
    return results;
  }

  // These point at objects the fixture does not delete. A test that destroys one must not use the
  // pointer afterwards.
  fp::Camera* camera = nullptr;
  PhysicsRaycaster* raycaster = nullptr;
  fp::GameObject* nearBox = nullptr;
  fp::GameObject* farBox = nullptr;
};

TEST_F(Raycasting, TwoCollidersGiveTwoResultsNearestFirstContinuingTheList) {
  EXPECT_EQ(raycaster->eventCamera(), camera);
  std::vector<fp::RaycastResult> r = Cast({100, 50}, 1);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].gameObject.get(), nearBox);
  EXPECT_EQ(r[2].gameObject.get(), farBox);
  // The index is the position in the whole list, so with one earlier entry the nearest hit is
  // number 1.
  EXPECT_EQ(r[1].index, 1);
  EXPECT_EQ(r[2].index, 2);
  // The camera is at z = -10, so the front faces are 9.5 and 14.5 away. The ray starts on the near
  // clip plane, which is why that distance is taken off.
  EXPECT_NEAR(r[1].distance, 9.5f - camera->nearClipPlane(), 1e-3);
  EXPECT_NEAR(r[2].distance, 14.5f - camera->nearClipPlane(), 1e-3);
  EXPECT_EQ(r[1].module.get(), raycaster);
  EXPECT_EQ(r[1].screenPosition, fp::Vector2(100, 50));
  EXPECT_NEAR(r[1].worldPosition.z, -0.5f, 1e-3);
  EXPECT_NEAR(r[1].worldNormal.z, -1.0f, 1e-3);
  EXPECT_EQ(raycaster->hitCount(), 2);
  fp::RaycastHit hit;
  // Hits are counted from 0 in the raycaster's own buffer, whatever the list held before: the far
  // box is hit 1 here but result 2 above.
  EXPECT_TRUE(raycaster->GetRaycast(1, hit));
  EXPECT_EQ(hit.gameObject(), farBox);
  EXPECT_FALSE(raycaster->GetRaycast(2, hit));
  EXPECT_EQ(hit.collider(), nullptr) << "cleared";

  // A capped buffer keeps the nearest.
  raycaster->SetMaxRayIntersections(1);
  r = Cast({100, 50});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].gameObject.get(), nearBox);
  EXPECT_EQ(r[0].index, 0);
}

TEST_F(Raycasting, OutsideThePixelRectOrOutOfTheMaskGivesNothing) {
  // The pixel rect excludes its upper edge: with a height of 100, y = 100 is already outside.
  for (fp::Vector2 at : {fp::Vector2(250, 50), fp::Vector2(-1, 50), fp::Vector2(100, 100)})
    EXPECT_TRUE(Cast(at).empty()) << at.x << ", " << at.y;
  // The pixel rect shrinks to x from 0 to 100. Pixel (50, 50) is then its centre, so that ray
  // still runs through both boxes.
  camera->SetRect({0, 0, 0.5f, 1});
  EXPECT_TRUE(Cast({150, 50}).empty()) << "right of the camera's half of the screen";
  EXPECT_EQ(Cast({50, 50}).size(), 2u);

  camera->SetRect({0, 0, 1, 1});
  nearBox->SetLayer(4);
  // Clears bit 4 and leaves the rest set. The near box drops out altogether and does not block the
  // far one behind it.
  raycaster->SetEventMask(~(1 << 4));
  EXPECT_EQ(raycaster->finalEventMask(), ~(1 << 4));
  std::vector<fp::RaycastResult> r = Cast({100, 50});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].gameObject.get(), farBox);

  EXPECT_EQ(raycaster->depth(), 0);
  // Immediate destruction takes effect without a Step, so the checks that follow already see a
  // raycaster with no camera.
  fp::Object::DestroyImmediate(camera);
  EXPECT_EQ(raycaster->depth(), PhysicsRaycaster::kNoCameraDepth);
  // -1 has all bits set: with no camera the narrowed event mask no longer shows in the result.
  EXPECT_EQ(raycaster->finalEventMask(), -1);
  EXPECT_TRUE(Cast({100, 50}).empty());
}

}  // namespace
}  // namespace fp::game
