// Controllers, clips and emitters authored as content: a scene whose hero plays
// a JSON controller, and the messages of faulty files.

#include "tests/animation/AnimationFixtures.h"
#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/AssetDatabase.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

class ContentTest : public ::testing::Test {
protected:
  ContentTest() : world(Options()) {
    RegisterAnimationFixtures();
    AssetDatabase::Install(world.engine());
    AnimationService::Install(world.engine());
    StateLog::Calls().clear();
  }
  static WorldOptions Options() {
    WorldOptions o;
    o.contentDir = Content();
    o.fixedDt = 0.125;
    return o;
  }
  static std::string Content() { return AnimationDataDir() + "/animation/content"; }
  TestWorld world;
};

}  // namespace

TEST_F(ContentTest, AHeroPlaysItsAuthoredController) {
  ASSERT_TRUE(world.Start("Stage"));
  ASSERT_EQ(world.log().ErrorCount(), 0);
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_TRUE(hero);
  Animator* a = hero->GetComponent<Animator>();
  EventReceiver* events = hero->GetComponent<EventReceiver>();
  Glow* glow = hero->GetComponent<Glow>();
  Transform* sprite = hero->transform()->Find("Sprite");
  ASSERT_TRUE(a && events && glow && sprite);
  EXPECT_EQ(a->GetInteger("Steps"), 2);  // an authored default

  // Walking: a short cross-fade, then the looping bob and its footstep event.
  a->SetFloat("Velocity", 1);
  world.Step();
  EXPECT_TRUE(a->IsInTransition(0));
  world.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  world.Step(8);  // about 1 s of walking: two passes of 0.5 s
  EXPECT_EQ(events->CountOf("Ping"), 2);
  EXPECT_GT(sprite->localPosition().y, 0);
  a->SetFloat("Velocity", 2);  // its speed parameter doubles the pace
  world.Step(4);
  EXPECT_EQ(events->CountOf("Ping"), 4);

  // Picking from any state: the tagged state, its behaviour and its event; back to idle at its end.
  a->SetTrigger("Pick");
  world.Step();
  AnimatorStateInfo pick = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(pick.IsName("Pick"));
  EXPECT_TRUE(pick.IsTag("Busy"));
  EXPECT_FLOAT_EQ(pick.length, 1);
  EXPECT_EQ(StateLog::Calls().front(), "Pick:enter");
  a->SetFloat("Velocity", 0);
  world.Step(8);
  EXPECT_EQ(events->CountOf("Amount(2.5)"), 1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(StateLog::Calls().back(), "Pick:exit");

  // The effects layer: fading out over 0.5 s, then straight back in by playing the fade-in from its end.
  const int effects = a->GetLayerIndex("Effects");
  ASSERT_EQ(effects, 1);
  a->SetBool("Fade", true);
  world.Step(3);  // entered in the first step, then 0.25 s on
  EXPECT_NEAR(glow->intensity, 0.5f, 1e-4);
  world.Step(3);
  EXPECT_NEAR(glow->intensity, 0, 1e-4);
  a->Play("Fadein", effects, 1);
  world.Step();
  EXPECT_NEAR(glow->intensity, 1, 1e-4);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(ContentTest, AnAuthoredEmitterBurstsFallsAndFades) {
  ASSERT_TRUE(world.Start("Stage"));
  GameObject* dust = nullptr;
  for (SceneData* scene : world.engine().scenes().LoadedScenes())
    for (Transform* root : scene->roots)
      if (root->gameObject()->name() == "Dust") dust = root->gameObject();
  ASSERT_TRUE(dust);
  auto* e = dust->GetComponent<ParticleEmitter>();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_SimulationSpace, ParticleSimulationSpace::World);
  dust->SetActive(true);  // plays on activation
  world.Step();
  ASSERT_EQ(e->particleCount(), 6);  // born this step, at age 0
  world.Step(2);
  const Particle& p = e->particles().front();
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4);  // half way through its 0.5 s life
  EXPECT_NEAR(p.size, 0.2f * 1.5f, 1e-4);
  EXPECT_LT(p.velocity.y, 2 - 9.81f * 0.25f + 1e-3f);  // gravity has been pulling
  world.Step(2);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_TRUE(e->isPlaying());  // its 1 s cycle has not ended
  world.Step(3);
  EXPECT_FALSE(e->isAlive());
}

TEST_F(ContentTest, FaultsInControllersAreReportedWithTheirPlace) {
  ASSERT_TRUE(world.Start("Stage"));
  auto* bad = dynamic_cast<AnimatorController*>(AssetDatabase::Current().LoadAsset("Animations/Bad Controller.json"));
  ASSERT_TRUE(bad);  // what the reader accepts loads; the faults are left out
  const std::string file = Content() + "/Animations/Bad Controller.json: /fields/";
  const char* faults[] = {
      "parameters/1: parameter \"Open\" is declared twice",
      "layers/0/states/0/speedParameter: \"Open\" is not a float parameter",
      "layers/0/states/2: state \"Opened\" appears twice in the layer",
      "layers/0/defaultState: \"Shut\" is not a state of the layer",
      "layers/0/states/0/transitions/1/destination: \"Ajar\" is not a state of layer \"Base\"",
      "layers/0/states/0/transitions/2/conditions/0/mode: a bool or trigger is tested with If or IfNot",
      "layers/0/states/0/transitions/3/conditions/0/mode: a number is compared with Greater, Less, Equals or NotEqual",
      "layers/0/states/0/transitions/4/conditions/0/parameter: \"Missing\" is not a parameter",
      "layers/0/states/0/transitions/5: a transition needs a condition or an exit time",
  };
  for (const char* f : faults) EXPECT_TRUE(world.log().Contains(file + f, LogSeverity::Error)) << f;

  // The sound transition still works.
  GameObject* door = GameObject::Create("Door");
  Animator* a = door->AddComponent<Animator>();
  a->SetController(bad);
  a->SetBool("Open", true);
  world.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Opened"));

  // Faults the reader sees reject the file.
  EXPECT_FALSE(AssetDatabase::Current().LoadAsset("Animations/Typo Controller.json"));
  EXPECT_TRUE(world.log().Contains(
      "Animations/Typo Controller.json: /fields/parameters/0/type: expected one of \"Float\", \"Int\", \"Bool\", \"Trigger\"",
      LogSeverity::Error));
  EXPECT_FALSE(AssetDatabase::Current().LoadAsset("Animations/Typo Clip.json"));
  EXPECT_TRUE(world.log().Contains("Animations/Typo Clip.json: /fields/curves/0/proprety: no such field", LogSeverity::Error));
}
