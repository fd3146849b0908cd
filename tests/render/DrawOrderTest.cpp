// The scene walk with the null backend: which renderers draw, in what order, in
// which batches; cameras by depth; stencil references from overrides.

#include "tests/render/RenderTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

class DrawOrder : public ::testing::Test {
protected:
  // fx is the first member, so the world exists before the body creates objects in it. The camera
  // is not turned and looks along +Z from -10, so an object at z = 9 is 19 away.
  DrawOrder() : fx(std::make_unique<NullRenderBackend>()) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    opaqueA = Material::Create("Lit", "A");
    opaqueB = Material::Create("Lit", "B");
    texture = Texture2D::Create(4, 4);
    sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  }
  ~DrawOrder() override {
    // Runs before the members are destroyed, so the world is still there. The sprite goes before
    // the texture it uses.
    for (Object* o : std::initializer_list<Object*>{opaqueA, opaqueB, sprite, texture}) Object::DestroyImmediate(o);
  }
  MeshRenderer* Cube(const char* name, Vector3 pos, Material* m) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveType::Cube, Vector3(1)});
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    return r;
  }
  SpriteRenderer* Sprite2D(const char* name, Vector3 pos, int order = 0, Transform* parent = nullptr) {
    GameObject* go = parent ? GameObject::CreateChild(name, parent) : GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<SpriteRenderer>();
    // All sprites share this one, and with it the texture, which is what lets neighbours in the
    // order join one batch.
    r->SetSprite(sprite);
    r->SetSortingOrder(order);
    return r;
  }
  // Draws a new frame on each call. The result refers to the renderer's last plan, so read it
  // before calling Render again; pass must be less than the number of passes.
  const CameraPass& Render(int pass = 0) {
    fx.renderer().RenderFrame(640, 480);
    return fx.renderer().lastPlan().passes[static_cast<size_t>(pass)];
  }
  // Items hold only instance ids, so each is looked up among the live renderers, in drawing order.
  // An id with no match adds no name and shortens the list. A to past the end is cut to the number
  // of items.
  static std::vector<std::string> Names(const CameraPass& p, size_t from = 0, size_t to = SIZE_MAX) {
    std::vector<std::string> out;
    for (size_t i = from; i < std::min(to, p.items.size()); ++i)
      for (const Ref<Renderer>& r : RenderWorld::Current().renderers())
        if (r && r->GetInstanceID() == p.items[i].rendererId) out.push_back(r->gameObject()->name());
    return out;
  }

  RenderWorldFixture fx;
  Camera* camera;
  Material *opaqueA, *opaqueB;
  Texture2D* texture;
  Sprite* sprite;
};

TEST_F(DrawOrder, OpaqueBatchesRunFrontToBackAndTransparentBackToFront) {
  Cube("A far", {0, 0, 9}, opaqueA);
  Cube("A near", {1, 0, 1}, opaqueA);
  // At distance 14 this is nearer than "A far" at 19, yet it draws after it. Batches stay whole
  // and are ordered by their nearest member: 11 for A against 14 for B.
  Cube("B mid", {-1, 0, 4}, opaqueB);
  Cube("A mid", {0, 1, 5}, opaqueA);
  Sprite2D("S near", {0, 0, 2});
  Sprite2D("S far", {0, 0, 8});
  Sprite2D("S mid", {0, 0, 5});
  const CameraPass& p = Render();
  ASSERT_EQ(p.items.size(), 7u);
  EXPECT_EQ(p.opaqueCount, 4u);
  // One instanced batch per material, each front to back, the nearest batch first.
  EXPECT_EQ(Names(p, 0, 4), (std::vector<std::string>{"A near", "A mid", "A far", "B mid"}));
  ASSERT_EQ(p.batches.size(), 3u);
  EXPECT_EQ(p.batches[0].count, 3u);
  EXPECT_EQ(p.batches[1].count, 1u);
  // Sprites share texture and material: one batch, far first.
  EXPECT_EQ(Names(p, 4), (std::vector<std::string>{"S far", "S mid", "S near"}));
  EXPECT_TRUE(p.batches[2].transparent);
  EXPECT_EQ(p.batches[2].count, 3u);
  EXPECT_EQ(fx.renderer().lastStats().drawCalls, 3);
  // Four cubes and three sprites, drawn in the three calls counted above.
  EXPECT_EQ(fx.renderer().lastStats().instances, 7);
}

TEST_F(DrawOrder, SortingLayerOrderAndQueueComeBeforeDistance) {
  Sprite2D("far order 1", {0, 0, 9}, 1);
  Sprite2D("near order 0", {0, 0, 1}, 0);
  // Neither the lower order nor the greater distance brings it forward: the sorting layer is
  // compared before both.
  SpriteRenderer* layered = Sprite2D("layer 2", {0, 0, 20}, -5);
  layered->SetSortingLayerID(2);
  // It has the lowest order and the greatest distance, and either would put it first; the render
  // queue outranks them and puts it last.
  SpriteRenderer* overlay = Sprite2D("overlay queue", {0, 0, 30}, -100);
  Material* m = Material::Create("Sprite", "Overlay");
  m->SetBlend(BlendMode::Alpha);
  m->SetRenderQueue(renderqueue::Overlay);
  overlay->SetSharedMaterial(m);
  const CameraPass& p = Render();
  EXPECT_EQ(Names(p), (std::vector<std::string>{"near order 0", "far order 1", "layer 2", "overlay queue"}));
  Object::Destroy(m);
}

TEST_F(DrawOrder, ASortingGroupSortsAsOneUnit) {
  GameObject* group = GameObject::Create("Group");
  group->transform()->SetPosition({0, 0, 3});
  // 5 lies between the orders 3 and 7 of the sprites outside, so the whole group has to land
  // between them.
  group->AddComponent<SortingGroup>()->SetSortingOrder(5);
  // Inside, their own orders count, whatever the distances; outside, the group's.
  Sprite2D("in 1 near", {0, 0, 2}, 1, group->transform());
  Sprite2D("in 0 far", {0, 0, 9}, 0, group->transform());
  Sprite2D("out 3", {0, 0, 1}, 3);
  Sprite2D("out 7", {0, 0, 20}, 7);
  EXPECT_EQ(Names(Render()), (std::vector<std::string>{"out 3", "in 0 far", "in 1 near", "out 7"}));
  // Without the group each sprite competes with its own order again: 0, 1, 3, 7.
  group->GetComponent<SortingGroup>()->SetEnabled(false);
  EXPECT_EQ(Names(Render()), (std::vector<std::string>{"in 0 far", "in 1 near", "out 3", "out 7"}));
}

TEST_F(DrawOrder, OnlyEnabledVisibleRenderersOfTheCamerasLayersDraw) {
  MeshRenderer* shown = Cube("shown", {0, 0, 5}, opaqueA);
  // Behind the camera, which stands at z = -10. The next cube is in front of it but far outside
  // the view: 200 to the side at a depth of 15.
  Cube("behind", {0, 0, -20}, opaqueA);
  Cube("aside", {200, 0, 5}, opaqueA);
  Cube("disabled", {0, 1, 5}, opaqueA)->SetEnabled(false);
  Cube("inactive", {0, 2, 5}, opaqueA)->gameObject()->SetActive(false);
  MeshRenderer* layered = Cube("layer 3", {0, -1, 5}, opaqueA);
  layered->gameObject()->SetLayer(3);
  // Every bit but number 3, so only the cube on that layer is masked out.
  camera->SetCullingMask(~(1 << 3));
  EXPECT_EQ(Names(Render()), std::vector<std::string>{"shown"});
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(layered->isVisible());
  // -1 has all bits set, so "layer 3" joins "shown"; the other four stay out for reasons that have
  // nothing to do with layers.
  camera->SetCullingMask(-1);
  EXPECT_EQ(Render().items.size(), 2u);
  // A filter without a mesh draws nothing and is no fault.
  shown->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
  EXPECT_EQ(Names(Render()), std::vector<std::string>{"layer 3"});
}

TEST_F(DrawOrder, CamerasDrawByDepthIntoTheirTargets) {
  Cube("cube", {0, 0, 5}, opaqueA);
  RenderTexture* rt = RenderTexture::Create(64, 32);
  GameObject* go = GameObject::Create("Second");
  go->transform()->SetPosition({0, 0, -10});
  Camera* second = go->AddComponent<Camera>();
  // Lower than the first camera's depth, so this one draws first although it was created later.
  second->SetDepth(-1);
  second->SetTargetTexture(rt);
  second->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
  Render();
  const FramePlan& plan = fx.renderer().lastPlan();
  ASSERT_EQ(plan.passCount, 2u);
  EXPECT_EQ(plan.passes[0].cameraId, second->GetInstanceID());
  EXPECT_EQ(plan.passes[0].target, rt);
  // The rect is scaled by the size of the texture, 64 x 32, and not by the screen's.
  EXPECT_EQ(plan.passes[0].viewport, Rect(32, 16, 32, 16));
  // A null target stands for the screen.
  EXPECT_EQ(plan.passes[1].target, nullptr);
  EXPECT_EQ(plan.passes[1].viewport, Rect(0, 0, 640, 480));
  // It starts at the right edge, so clipping leaves no width.
  second->SetRect({1, 0, 0.5f, 1});  // off the target: no pass
  Render();
  EXPECT_EQ(fx.renderer().lastPlan().passCount, 1u);
  Object::Destroy(rt);
}

TEST_F(DrawOrder, StencilReferenceComesFromTheRenderersOverride) {
  Material* m = Material::Create("Unlit", "Door");
  StencilState s;
  s.ref = 4;
  s.comp = CompareFunction::Equal;
  m->SetStencil(s);
  // The nearer of the two, which makes it items[0] in the checks below.
  MeshRenderer* plain = Cube("plain", {0, 0, 4}, m);
  MeshRenderer* door = Cube("door", {0, 0, 5}, m);
  MaterialPropertyBlock block;
  // Overrides the reference for this renderer alone; the material keeps its 4, as the other cube
  // shows.
  block.SetFloat("_Stencil", 17);
  door->SetPropertyBlock(block);
  const CameraPass& p = Render();
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.items[0].stencilRef, 4);
  EXPECT_EQ(p.items[1].stencilRef, 17);
  EXPECT_EQ(p.batches.size(), 2u) << "a renderer with overrides draws on its own";
  // The property replaces the 4 set through SetStencil. It is read from items[0], the cube without
  // an override of its own.
  m->SetFloat("_Stencil", 300);  // the material's own value, clamped to 8 bits
  EXPECT_EQ(Render().items[0].stencilRef, 255);
  (void)plain;
  Object::Destroy(m);
}

TEST(GalleryScene, LoadsAndWalksWithoutAGpu) {
  // Uses the plain fixture and not DrawOrder, whose extra camera would add a second pass.
  RenderWorldFixture fx(std::make_unique<NullRenderBackend>());
  ASSERT_TRUE(fx.world().Start("Gallery"));
  fx.world().Step(2);  // the service draws at the render step itself
  EXPECT_EQ(fx.world().log().ErrorCount(), 0);
  const FramePlan& plan = fx.renderer().lastPlan();
  ASSERT_EQ(plan.passCount, 1u);
  EXPECT_EQ(plan.width, 1280);
  // A lower bound, so the scene can gain objects without breaking the test, while one that came up
  // nearly empty fails.
  EXPECT_GT(plan.passes[0].items.size(), 30u);
  EXPECT_LT(plan.passes[0].batches.size(), plan.passes[0].items.size()) << "some draws share a batch";
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Main Camera");
  // The test sets no shader globals itself, so this value has to arrive with the loaded scene.
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("FakeFogPower"), 1.6f);
}

}  // namespace
