// The particle emitter: bursts and rate, lifetime, colour and size over life,
// cycles, the particle cap, simulation spaces, and one-off emission.

#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

class ParticleTest : public ::testing::Test {
protected:
  ParticleTest() {
    RegisterAnimationTypes();
    AnimationService::Install(world.engine());
    world.AddScene("Stage");
    EXPECT_TRUE(world.Start());
  }
  // An emitter that neither plays by itself nor emits at a rate, living 1 s.
  ParticleEmitter* Emitter(const std::string& name = "Emitter") {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* e = go->AddComponent<ParticleEmitter>();
    e->m_PlayOnAwake = false;
    e->m_RateOverTime = 0;
    e->m_StartLifetime = {1, 1};
    e->m_StartSpeed = {0, 0};
    go->SetActive(true);
    return e;
  }
  TestWorld world;
};

}  // namespace

TEST_F(ParticleTest, BurstsLiveTheirLifetimeWhileColourAndSizeFollowTheirCurves) {
  ParticleEmitter* e = Emitter();
  e->m_Bursts = {{0, 5}};
  e->m_Looping = false;
  e->m_StartColor = {1, 0.5f, 0, 1};
  e->m_StartSize = {0.5f, 0.5f};
  e->m_ColorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 0}}};
  e->m_SizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
  e->Play();
  e->Simulate(0);
  ASSERT_EQ(e->particleCount(), 5);
  e->Simulate(0.5f);
  for (const Particle& p : e->particles()) {
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5);  // start colour times the gradient half way
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5);
    EXPECT_NEAR(p.size, 0.5f * 2, 1e-5);
  }
  e->Simulate(0.49f);
  EXPECT_EQ(e->particleCount(), 5);
  e->Simulate(0.02f);  // past 1 s of life
  EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleTest, RateCyclesAndTheCap) {
  ParticleEmitter* e = Emitter();
  e->m_RateOverTime = 10;
  e->m_StartLifetime = {10, 10};
  e->m_Duration = 1;
  e->m_Bursts = {{0, 2}};
  e->Play();
  for (int i = 0; i < 8; ++i) e->Simulate(0.125f);
  EXPECT_EQ(e->particleCount(), 2 + 10);  // one burst and a second's rate
  e->Simulate(1.5f);  // the whole second cycle and half the third, each opening with its burst
  EXPECT_EQ(e->particleCount(), (2 + 10) + (2 + 10) + (2 + 5));
  EXPECT_TRUE(e->isPlaying());

  ParticleEmitter* capped = Emitter("Capped");
  capped->m_MaxParticles = 4;
  capped->Emit(3);
  capped->Emit(3);
  EXPECT_EQ(capped->particleCount(), 4);

  e->m_Looping = false;
  e->Play();
  e->Simulate(1.0f);
  EXPECT_FALSE(e->isPlaying());
  const int count = e->particleCount();
  e->Simulate(1.0f);
  EXPECT_EQ(e->particleCount(), count);  // stopped emitting; the living go on
  e->Stop(true);
  EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesFollowTheEmitter) {
  for (ParticleSimulationSpace space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    ParticleEmitter* e = Emitter(space == ParticleSimulationSpace::World ? "World" : "Local");
    e->m_SimulationSpace = space;
    e->m_StartSpeed = {2, 2};
    e->m_ConeAngle = 0;  // straight along the axis: local +Y
    e->transform()->SetPosition({10, 0, 0});
    e->transform()->SetEulerAngles({0, 0, -90});  // local +Y points along world +X
    e->Emit(1);
    e->Simulate(0.5f);
    std::vector<ParticleBillboard> b;
    e->Billboards(b);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].position.x, 11, 1e-4);
    EXPECT_NEAR(b[0].position.y, 0, 1e-4);
    e->transform()->SetPosition({0, 5, 0});
    e->Billboards(b);
    if (space == ParticleSimulationSpace::World) {
      EXPECT_NEAR(b[0].position.x, 11, 1e-4);
    } else {
      EXPECT_NEAR(b[0].position.x, 1, 1e-4);
      EXPECT_NEAR(b[0].position.y, 5, 1e-4);
    }
  }
}

TEST_F(ParticleTest, OneOffEmissionAdvancesInFramesAndDeactivationClears) {
  // The hero's question mark: one particle on demand from an emitter that does not play.
  ParticleEmitter* marks = Emitter("Question marks");
  marks->m_StartSpeed = {1, 1};
  marks->m_ConeAngle = 0;
  marks->Emit(1);
  world.Step(15);  // 0.5 s of frames
  ASSERT_EQ(marks->particleCount(), 1);
  EXPECT_NEAR(marks->particles()[0].position.y, 0.5f, 1e-3);
  EXPECT_FALSE(marks->isPlaying());
  marks->gameObject()->SetActive(false);
  EXPECT_EQ(marks->particleCount(), 0);
  // Playing on activation, with a burst at the start.
  marks->m_PlayOnAwake = true;
  marks->m_Bursts = {{0, 3}};
  marks->gameObject()->SetActive(true);
  world.Step();
  EXPECT_EQ(marks->particleCount(), 3);
}
