// What the particle bridge hands the frame, with the null backend: one
// camera-facing quad per live particle with the emitter's sprite, batched,
// sorted by the emitter's order, culled by the camera's mask; faults of the
// emitter's references are logged once and it draws without them.

#include "tests/animbind/ParticleScene.h"
#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animbind/RenderAnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

class ParticleDraws : public ::testing::Test {
protected:
  ParticleDraws() {
    RegisterRenderAnimationBindings();
    render = world.engine().AddService(std::make_unique<RenderService>(std::make_unique<NullRenderBackend>()));
    AnimationService::Install(world.engine());
    world.AddScene("Stage");
    EXPECT_TRUE(world.Start());
    scene.Create();
  }

  // This frame's draws of `emitter` in the camera's pass.
  std::vector<const DrawItem*> DrawsOf(const ParticleEmitter* emitter) {
    std::vector<const DrawItem*> out;
    const FramePlan& plan = render->lastPlan();
    if (plan.passCount == 0) return out;
    for (const DrawItem& item : plan.passes[0].items)
      if (item.rendererId == emitter->GetInstanceID()) out.push_back(&item);
    return out;
  }

  TestWorld world;
  RenderService* render = nullptr;
  ParticleScene scene;
};

TEST_F(ParticleDraws, EachLiveParticleIsACameraFacingQuadOfTheSprite) {
  world.Step(3);
  ASSERT_EQ(scene.burst->particleCount(), 8);
  const std::vector<const DrawItem*> draws = DrawsOf(scene.burst);
  ASSERT_EQ(draws.size(), 8u);
  const Sprite* dot = scene.atlas->GetSprite("Dot");
  std::vector<ParticleBillboard> boards;
  scene.burst->Billboards(boards);
  const Transform* eye = scene.camera->transform();
  const FramePlan& plan = render->lastPlan();
  for (const DrawItem* d : draws) {
    EXPECT_EQ(d->mainTexture, scene.texture);
    EXPECT_EQ(d->uvRect, dot->uvRect());
    EXPECT_EQ(d->material->renderQueue(), 3000) << "the default sprite material: transparent";
    EXPECT_FALSE(d->mirrored);
    // Spanned by the camera's axes at the particle's size, centred on one of the particles.
    EXPECT_NEAR(glm::dot(Vector3(d->model[0]), eye->right()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::dot(Vector3(d->model[1]), eye->up()), 0.3f, 1e-4f);
    const Vector3 at(d->model[3]);
    bool found = false;
    for (const ParticleBillboard& b : boards) found = found || glm::length(b.position - at) < 1e-4f;
    EXPECT_TRUE(found) << at.x << "," << at.y << "," << at.z;
    EXPECT_EQ(d->color, Vector4(ParticleScene::kTint.r, ParticleScene::kTint.g, ParticleScene::kTint.b, 1));
    EXPECT_EQ(plan.passes[0].batches[d->state].count, 8u) << "one emitter's quads are one instanced draw";
  }
  EXPECT_EQ(world.log().ErrorCount(), 0);
  EXPECT_FALSE(world.log().Contains("ParticleEmitter on"));
}

TEST_F(ParticleDraws, SortingOrderMaskAndLife) {
  // A sprite nearer the camera than the single particle, at order 0: the
  // particle's order 1 draws it later, over the sprite.
  Texture2D* white = Texture2D::Create(4, 4);
  white->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  Sprite* square = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  square->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  GameObject* card = GameObject::Create("Card");
  card->transform()->SetPosition(ParticleScene::kSingleAt + Vector3(0, 1, -0.5f));
  auto* sprite = card->AddComponent<SpriteRenderer>();
  sprite->SetSprite(square);
  scene.single->Emit(1);
  world.Step();
  const std::vector<DrawItem>& items = render->lastPlan().passes[0].items;
  auto index = [&](uint32_t id) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].rendererId == id) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(index(scene.single->GetInstanceID()), 0);
  EXPECT_GT(index(scene.single->GetInstanceID()), index(sprite->GetInstanceID()));

  // The camera's culling mask leaves out the emitters' layer.
  scene.single->gameObject()->SetLayer(5);
  scene.camera->SetCullingMask(~(1 << 5));
  world.Step();
  EXPECT_TRUE(DrawsOf(scene.single).empty());
  EXPECT_EQ(DrawsOf(scene.burst).size(), 8u);

  // Disabled, an emitter clears and draws nothing; particles past their life are gone.
  scene.burst->SetEnabled(false);
  world.Step();
  EXPECT_TRUE(DrawsOf(scene.burst).empty());
  scene.camera->SetCullingMask(-1);
  world.StepSeconds(5.5);
  EXPECT_EQ(scene.single->particleCount(), 0);
  EXPECT_TRUE(DrawsOf(scene.single).empty());
}

TEST_F(ParticleDraws, MaterialAndReferenceFaults) {
  Material* glow = Material::Create("Sprite", "Glow");
  glow->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  glow->SetBlend(BlendMode::Additive);
  scene.single->m_Material = glow;
  scene.single->Emit(1);
  world.Step();
  ASSERT_EQ(DrawsOf(scene.single).size(), 1u);
  EXPECT_EQ(DrawsOf(scene.single)[0]->material, glow);

  // A texture where a sprite belongs, an atlas where a material belongs and a
  // name the atlas lacks: logged once each, drawn without them (plain squares
  // of the default material over the whole quad).
  scene.single->m_Sprite = scene.texture;
  scene.single->m_SpriteName.clear();
  scene.single->m_Material = scene.atlas;
  scene.burst->m_SpriteName = "Spark";
  world.Step(3);
  EXPECT_EQ(world.log().Count("ParticleEmitter on \"Single\": m_Sprite \"Texture2D\" is a Texture2D, not a Sprite"), 1);
  EXPECT_EQ(world.log().Count("ParticleEmitter on \"Single\": m_Material \"Particles\" is a SpriteAtlas, not a Material"), 1);
  EXPECT_EQ(world.log().Count("ParticleEmitter on \"Burst\": sprite \"Spark\" is not in atlas \"Particles\""), 1);
  ASSERT_EQ(DrawsOf(scene.single).size(), 1u);
  EXPECT_EQ(DrawsOf(scene.single)[0]->mainTexture, nullptr);
  EXPECT_EQ(DrawsOf(scene.single)[0]->uvRect, Vector4(0, 0, 1, 1));
  EXPECT_EQ(DrawsOf(scene.burst).size(), 8u);
}

}  // namespace
