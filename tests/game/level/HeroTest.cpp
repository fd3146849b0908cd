// The hero's walking: the speed rectangle, the moving threshold, facing and the
// animator parameters, the marker and question marks for unreachable points,
// refusals, a path lost under a walk, start-up, and what content can author.
#include "tests/game/level/HeroWorld.h"

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/Asset.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game {
namespace {

using test::HeroWorld;

::testing::AssertionResult Near(const fp::Vector3& got, const fp::Vector3& want, float tolerance) {
  // The distance check includes the tolerance itself, and a NaN in either vector makes the
  // comparison false, so it is reported as a failure rather than slipping through.
  if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not within "
                                       << tolerance << " of (" << want.x << ", " << want.y << ", " << want.z << ")";
}

TEST(HeroSpeedRectangle, DesiredVelocityIsPushedOutToTheRectangleInTheCamerasFrame) {
  struct Case {
    float heading;
    fp::Vector3 desired, expected;
  };
  const Case cases[] = {
      {0, {0.6f, 0, 0}, {1.5f, 0, 0}},
      {0, {0, 0, 0.6f}, {0, 0, 3}},
      {0, {0.6f, 0, 0.6f}, {1.5f, 0, 1.5f}},
      {0, {-0.6f, 0, -0.3f}, {-1.5f, 0, -0.75f}},
      {0, {0.6f, 0.2f, 0}, {1.5f, 0.2f, 0}},  // the vertical part is kept as it is
      {0, {0.09f, 0, 0}, {0, 0, 0}},          // shorter than 0.1: none
      {0, {0, 0.5f, 0}, {0, 0, 0}},           // nothing horizontal to scale: none, not a division by zero
      // Camera turned 90 degrees: world +x now runs into the screen.
      {90, {0.6f, 0, 0}, {3, 0, 0}},
      {90, {0, 0, 0.6f}, {0, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    // The first rotation takes a world vector into the camera's frame and the second takes it
    // back. They must be exact opposites, otherwise the result would come out turned. At heading
    // 90, world +x becomes camera +z, which is why it is allowed the 3 and not the 1.5.
    const fp::Quaternion rotate = fp::math::AngleAxis(-c.heading, fp::math::Up());
    const fp::Quaternion inverse = fp::math::AngleAxis(c.heading, fp::math::Up());
    const fp::Vector3 got = Hero::ScaleToSpeedRectangle(c.desired, rotate, inverse, {1.5f, 3.0f});
    EXPECT_TRUE(Near(got, c.expected, 1e-4f)) << "heading " << c.heading << ", desired (" << c.desired.x << ", "
                                              << c.desired.y << ", " << c.desired.z << ")";
    EXPECT_FALSE(std::isnan(got.x) || std::isnan(got.y) || std::isnan(got.z));
  }
}

// Checks the same rectangle on a live agent. On the diagonal both components reach 1.5, because
// the x limit is hit first, so the expected speed is about 2.12 and not 3.
TEST(HeroSpeedRectangle, AWalkingHerosAgentMovesAtTheRectangleEdge) {
  struct Case {
    fp::Vector3 from, to, velocity;
  };
  const Case cases[] = {
      {{-4, 0, 0}, {4, 0, 0}, {1.5f, 0, 0}},
      {{0, 0, -4}, {0, 0, 4}, {0, 0, 3}},
      {{-4, 0, -4}, {4, 0, 4}, {1.5f, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    HeroWorld w;
    w.FloorA();
    w.Build();
    Hero* hero = w.SpawnHero(c.from);
    ASSERT_TRUE(hero->Move(c.to, false, false));
    // Half a second covers at most 1.5 units along either axis out of a walk of 8, so the velocity
    // is read well before any arrival.
    w.StepSeconds(0.5);
    EXPECT_TRUE(Near(w.agent->velocity(), c.velocity, 1e-3f));
    EXPECT_NEAR(hero->moveSpeed(), glm::length(c.velocity), 1e-3f);
    EXPECT_TRUE(Near(hero->moveDirection(), glm::normalize(c.velocity), 1e-3f));
  }
}

// Angles are brought into the range from 0 up to but not including 360, whatever the number of
// turns: 725 loses two turns and gives 5, -450 gains two and gives 270, and 360 itself becomes 0.
TEST(HeroMath, WarpAngle360AndInclusiveRanges) {
  const std::pair<float, float> angles[] = {{0, 0},      {90, 90},   {360, 0},  {725, 5},
                                            {-90, 270}, {-450, 270}, {359.5f, 359.5f}};
  for (auto [in, out] : angles) EXPECT_FLOAT_EQ(Hero::WarpAngle360(in), out) << in;
  EXPECT_EQ(Hero::WarpAngle360(-720), 0.0f);

  // Both ends belong to the range. The default facing sectors depend on this, as right and left
  // meet at exactly 90 and 270.
  const Hero::MinMax r{90, 270};
  EXPECT_TRUE(r.InRange(90));
  EXPECT_TRUE(r.InRange(270));
  EXPECT_FALSE(r.InRange(89.99f));
}

// Facing and "Backwards" while walking each way, with the camera looking along +z.
TEST(HeroAnimation, FacingFollowsTheAngleAndSwapsWhenWalkingAway) {
  // The angle is measured in the camera's frame: 0 is screen right, 90 is away from the camera,
  // 180 is left and 270 is towards it.
  struct Case {
    const char* what;
    fp::Vector3 to;
    float angle;
    bool backwards;
    bool facesLeft;  // sprite x scale positive
  };
  // Walking away flips the sprite's usual side, since the hero is then seen from behind: at 45
  // degrees he heads right, yet the x scale is positive as it is for a plain walk to the left.
  const Case cases[] = {
      {"across to the right", {4, 0, 0}, 0, false, false},
      {"across to the left", {-4, 0, 0}, 180, false, true},
      {"towards the camera (270: both sets, left taken)", {0, 0, -4}, 270, false, true},
      {"straight away (90: left, seen from behind)", {0, 0, 4}, 90, true, false},
      {"away and to the right", {3, 0, 3}, 45, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroWorld w;
    w.FloorA();
    w.Build();
    Hero* hero = w.SpawnHero({0, 0, 0});
    // Start facing the other way, so that the expected facing has to be set.
    w.sprite->SetLocalScale({c.facesLeft ? -2.0f : 2.0f, 1.5f, 1});
    ASSERT_TRUE(hero->Move(c.to, false, false));
    // The fastest of these walks covers about 3 of its 4 units in this second, so the hero is
    // still under way when the values are read.
    w.StepSeconds(1.0);
    ASSERT_TRUE(hero->isMoving());
    EXPECT_NEAR(hero->angle(), c.angle, 1e-3f);
    EXPECT_EQ(hero->isBackwards(), c.backwards);
    EXPECT_EQ(w.animator->GetFloat("Backwards"), c.backwards ? 1.0f : 0.0f);
    EXPECT_GT(w.animator->GetFloat("Velocity"), 0.2f);
    const fp::Vector3 scale = w.sprite->localScale();
    // Only the sign of x may change. The planted size of 2 and the y scale of 1.5 have to survive
    // the flip, so code that wrote plain 1 or -1 would fail here.
    EXPECT_EQ(scale.x, c.facesLeft ? 2.0f : -2.0f);
    EXPECT_EQ(scale.y, 1.5f);
  }
}

TEST(HeroAnimation, SmoothedSpeedAtTheThresholdIsStandingStill) {
  // An agent speed of exactly 0.2 (the speed rectangle shrunk to it) is at the
  // threshold: the hero is not moving, so no "Backwards" and no footsteps,
  // although the agent does cover ground. Just above it, the hero walks.
  for (float limit : {0.2f, 0.3f}) {
    SCOPED_TRACE(limit);
    HeroWorld w;
    w.FloorA();
    w.Build();
    fp::audio::AudioClip* step = HeroWorld::Clip("Step");
    Hero* hero = w.SpawnHero({0, 0, -4}, [&](Hero& h) {
      // With both limits equal, a walk straight along z runs at exactly this value, which puts the
      // speed on the threshold or just above it.
      h.m_Speed = {limit, limit};
      h.m_LerpFactor = 30.0f;  // the smoothed values follow at once
      h.m_FootstepsSounds = {step};
    });
    ASSERT_TRUE(hero->Move({0, 0, 4}, false, false));
    w.StepSeconds(1.9);
    EXPECT_FLOAT_EQ(w.agent->velocity().z, limit);
    // At 0.2 units per second the agent covers about 0.38 units in 1.9 s, so asking for more than
    // 0.2 proves that it moves and leaves room for getting up to speed.
    EXPECT_GT(hero->transform()->position().z, -4.0f + limit);
    // The comparison is strict, so a speed equal to the threshold counts as standing.
    const bool moving = limit > 0.2f;
    EXPECT_EQ(hero->isMoving(), moving);
    EXPECT_EQ(w.animator->GetFloat("Backwards"), moving ? 1.0f : 0.0f);
    // Footsteps every 0.5 s from the first moving frame: 4 in 1.9 s.
    EXPECT_EQ(HeroWorld::Emitters(step), moving ? 4 : 0);
  }
}

// Two separate pieces of floor are built into one mesh, so a point such as (13, 0, 0) lies on
// walkable ground that a hero on the first piece can only approach by a partial path. A test that
// needs a connection adds its own floor and builds again.
class HeroWalks : public ::testing::Test {
protected:
  HeroWalks() {
    w.FloorA();
    w.IslandB();
    w.Build();
  }

  // The marker template: its animator goes from "Shown" to "Closed" on "Close".
  fp::GameObject* MarkerTemplate() {
    // The template is kept in a dormant scene, apart from the level in which the hero walks.
    fp::Scene store = w.world().engine().scenes().CreateDormantScene("Templates");
    fp::GameObject* t = fp::GameObject::Create("Marker", store);
    auto* c = fp::Asset::CreateInstance<fp::AnimatorController>();
    c->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    fp::AnimatorControllerParameter close;
    close.name = "Close";
    close.type = fp::AnimatorControllerParameterType::Trigger;
    c->parameters = {close};
    fp::AnimatorControllerLayer layer;
    layer.name = "Base";
    fp::AnimatorState shown;
    shown.name = "Shown";
    fp::AnimatorStateTransition toClosed;
    toClosed.destination = "Closed";
    toClosed.conditions.push_back({fp::AnimatorConditionMode::If, "Close", 0});
    shown.transitions.push_back(toClosed);
    fp::AnimatorState closed;
    closed.name = "Closed";
    // A fresh marker begins in the first state, "Shown". No transition leads out of "Closed", so
    // once closed a marker stays that way and can be checked any number of steps later.
    layer.states = {shown, closed};
    c->layers = {layer};
    c->Compile();
    t->AddComponent<fp::Animator>()->SetController(c);
    return t;
  }

  // Finds the copies by name. The template itself is called plain "Marker" and is therefore left
  // out, so the count is the number of markers the hero has put up.
  std::vector<fp::Animator*> Markers() {
    std::vector<fp::Animator*> out;
    for (fp::Animator* a : fp::FindObjectsOfType<fp::Animator>())
      if (a->gameObject()->name() == "Marker(Clone)") out.push_back(a);
    return out;
  }
  static bool Closed(fp::Animator* a) { return a->GetCurrentAnimatorStateInfo(0).IsName("Closed"); }

  HeroWorld w;
};

// A walk is started first and an unreachable point tapped during it. The second request must fail
// with its own signs, a question mark and a short flash, without touching the agent's path or
// destination.
TEST_F(HeroWalks, ATapOnAnotherIslandShowsQuestionMarksAndFlashesTheMarkerWhileTheWalkGoesOn) {
  Hero* hero = w.SpawnHero({-3, 0, 0}, [&](Hero& h) { h.m_TargetPath = MarkerTemplate(); });
  ASSERT_TRUE(hero->Move({3, 0, 2}, true, false));
  w.world().Step();
  ASSERT_EQ(Markers().size(), 1u);
  fp::Animator* walkMarker = Markers()[0];
  // At the path's end, moved 0.1 towards the camera (which looks along +z), lying flat.
  EXPECT_TRUE(Near(walkMarker->transform()->position(), {3, 0, 1.9f}, 0.05f));
  EXPECT_TRUE(Near(walkMarker->transform()->forward(), {0, 1, 0}, 1e-4f));
  EXPECT_TRUE(Near(walkMarker->transform()->up(), {1, 0, 0}, 1e-4f));
  w.StepSeconds(0.3);

  EXPECT_FALSE(hero->Move({13, 0, 0}, true, false));
  EXPECT_EQ(w.questionMarks->particleCount(), 1);
  // The walk runs along (6, 0, 2), about 18 degrees from screen right. That still counts as facing
  // the camera, unlike the 45 degrees of the facing test.
  EXPECT_EQ(hero->isBackwards(), false);
  w.world().Step();
  ASSERT_EQ(Markers().size(), 2u);
  // The order in which the animators are found is not relied on: the flash is whichever marker is
  // not the earlier one.
  fp::Animator* flash = Markers()[1] == walkMarker ? Markers()[0] : Markers()[1];
  // Raised by 0.05 at the tapped point (not where the partial path ends), then 0.1 towards the camera.
  EXPECT_TRUE(Near(flash->transform()->position(), {13, 0.05f, -0.1f}, 1e-4f));
  EXPECT_TRUE(Closed(walkMarker)) << "a new marker closes the one shown";
  EXPECT_FALSE(Closed(flash));
  w.StepSeconds(0.25);
  EXPECT_TRUE(Closed(flash)) << "hidden again after 0.2 s";

  // The walk under way was not disturbed.
  EXPECT_TRUE(w.agent->isActiveAndEnabled());
  // The x limit of 1.5 makes this 6-unit walk last about 4 s, and some 0.6 s have passed, so 5 s
  // is ample. Arrival leaves up to the stopping distance of 0.05, which the 0.1 tolerance below
  // allows for.
  ASSERT_TRUE(w.StepUntil([&] { return !(w.agent->remainingDistance() > w.agent->stoppingDistance()); }, 5));
  EXPECT_TRUE(Near(hero->transform()->position(), {3, 0, 2}, 0.1f));
  EXPECT_EQ(w.questionMarks->particleCount(), 1);
}

// Covers both ways a point can be out of reach: one on the other island, giving a partial path,
// and one far from any floor, giving none. Each must return false and add one mark and one sound,
// even with no marker template set.
TEST_F(HeroWalks, UnreachableWithoutAMarkerTemplateAndOffTheMesh) {
  fp::audio::AudioClip* refused = HeroWorld::Clip("Refused", 0.3f);
  Hero* hero = w.SpawnHero({-3, 0, 0}, [&](Hero& h) { h.m_RefusedSounds = {refused}; });
  EXPECT_FALSE(hero->Move({13, 0, 0}, true, false));  // partial: no marker to flash
  EXPECT_EQ(HeroWorld::Emitters(refused), 1) << "each refusal sounds with its mark";
  EXPECT_FALSE(hero->Move({60, 0, 60}, true, false));  // invalid
  // Marks add up across requests because the particles live for 100 s in this world, so the count
  // is a running total.
  EXPECT_EQ(w.questionMarks->particleCount(), 2);
  EXPECT_EQ(HeroWorld::Emitters(refused), 2);
  EXPECT_FALSE(w.agent->enabled()) << "nothing was under way, nothing starts";
  w.world().Step();
  EXPECT_TRUE(Markers().empty());
}

// A refusal differs from an unreachable point: the request is turned down before the destination
// matters, so there is no mark, no sound and no agent switched on. The third argument of Move
// overrides staying put, but not a disabled or inactive hero.
TEST_F(HeroWalks, RefusalsWhileStayingPutOrInactive) {
  fp::audio::AudioClip* refused = HeroWorld::Clip("Refused", 0.3f);
  Hero* hero = w.SpawnHero({0, 0, 0}, [&](Hero& h) { h.m_RefusedSounds = {refused}; });
  int holder = 0;
  // The lock is identified by an address, so the same pointer has to be passed to Unlock.
  hero->Lock(&holder);
  EXPECT_TRUE(hero->stayPut());
  EXPECT_FALSE(hero->Move({2, 0, 0}, true, false));
  hero->Unlock(&holder);

  hero->SetHaveFlag(false);  // planted: every unforced request is refused, for good
  EXPECT_TRUE(hero->stayPut());
  EXPECT_FALSE(hero->Move({2, 0, 0}, true, false));
  EXPECT_FALSE(hero->Move({-2, 0, 1}, false, false));
  EXPECT_FALSE(w.agent->enabled());
  EXPECT_EQ(w.questionMarks->particleCount(), 0) << "a refusal is not an unreachable point";
  EXPECT_EQ(HeroWorld::Emitters(refused), 0);

  EXPECT_TRUE(hero->Move({2, 0, 0}, false, true)) << "forced";
  EXPECT_TRUE(w.agent->enabled());

  hero->SetEnabled(false);
  EXPECT_FALSE(hero->Move({-2, 0, 0}, false, true)) << "disabled: refused even when forced";
  // Enabled again before the object is deactivated, so that the next refusal can only come from
  // the inactive object.
  hero->SetEnabled(true);
  hero->gameObject()->SetActive(false);
  EXPECT_FALSE(hero->Move({-2, 0, 0}, false, true));
}

TEST_F(HeroWalks, StopHaltsAndDisablesTheAgent) {
  Hero* hero = w.SpawnHero({-3, 0, 0});
  hero->Stop();  // not walking: nothing
  ASSERT_TRUE(hero->Move({3, 0, 0}, false, false));
  w.StepSeconds(0.5);
  // About 0.75 units into a walk of 6, so standing still from here on is the work of Stop and not
  // of arrival.
  const float x = hero->transform()->position().x;
  hero->Stop();
  EXPECT_FALSE(w.agent->enabled());
  EXPECT_FALSE(w.agent->hasPath());
  w.StepSeconds(0.5);
  EXPECT_NEAR(hero->transform()->position().x, x, 1e-4f);
  EXPECT_EQ(hero->moveSpeed(), 0.0f);
}

// The mesh is changed while the hero walks on it. He has to notice by himself that the destination
// can no longer be reached, switch the agent off and show one mark, although no new request is
// made.
TEST_F(HeroWalks, APathLostUnderTheWalkStopsTheHeroWithQuestionMarks) {
  // Spans x from 5 to 8 and joins the two islands. The fixture has already built the mesh without
  // it, so a second build is needed before the far point can be reached.
  fp::GameObject* bridge = w.Floor("Bridge", {6.5f, 0, 0}, {3, 0.2f, 2});
  w.Build();
  Hero* hero = w.SpawnHero({-3, 0, 0});
  ASSERT_TRUE(hero->Move({13, 0, 0}, false, false));
  w.StepSeconds(1.0);
  ASSERT_TRUE(w.agent->isActiveAndEnabled());
  // Disabling the tag takes the bridge out of the sources the next build collects, while the
  // object itself stays in the scene.
  bridge->GetComponent<fp::NavMeshSourceTag>()->SetEnabled(false);
  w.Build();
  ASSERT_TRUE(w.StepUntil([&] { return !w.agent->enabled(); }, 1.0));
  EXPECT_EQ(w.questionMarks->particleCount(), 1);
  const float x = hero->transform()->position().x;
  // At 1.5 units per second he has come at most 3 units from x = -3 when the wait ends, so he must
  // have stopped before the bridge and not on it.
  EXPECT_LT(x, 5.0f);
  w.StepSeconds(0.5);
  EXPECT_NEAR(hero->transform()->position().x, x, 1e-4f);
}

// Everything checked in the first part happens in the hero's first step. The agent's link setting
// and the key prop are put into the opposite state beforehand, so passing requires start-up to
// change them.
TEST(HeroStart, FacesTheCameraAndPreparesTheLinksAndTheFadeIn) {
  HeroWorld w(30.0f);
  w.FloorA();
  w.Build();
  Hero* hero = w.SpawnHero({0, 0, 0}, [](Hero& h) { h.m_DontFadeIn = true; });
  w.agent->SetAutoTraverseOffMeshLink(true);
  w.keyProp->SetActive(true);
  w.world().Step();
  EXPECT_LT(fp::math::Angle(w.sprite->localRotation(), fp::math::Euler(0, 30, 0)), 0.01f);
  EXPECT_FALSE(w.agent->autoTraverseOffMeshLink());
  EXPECT_FALSE(w.keyProp->activeSelf());
  EXPECT_EQ(hero->navMeshDoorwayArea(), test::kDoorwayArea);
  EXPECT_TRUE(hero->haveFlag());
  // The default sectors share 90 and 270 between right and left.
  ASSERT_EQ(hero->m_Right.size(), 2u);
  ASSERT_EQ(hero->m_Letf.size(), 1u);
  // A sector around 0 degrees crosses the point where angles wrap, so right needs two ranges, one
  // reaching 90 and one starting from 270. Left fits in one.
  EXPECT_TRUE(hero->m_Right[0].InRange(90) && hero->m_Right[1].InRange(270));
  EXPECT_TRUE(hero->m_Letf[0].InRange(90) && hero->m_Letf[0].InRange(270));
  EXPECT_FALSE(hero->stayPut());
  const int effects = w.animator->GetLayerIndex("Effects");
  ASSERT_GE(effects, 0);
  const fp::AnimatorStateInfo info = w.animator->GetCurrentAnimatorStateInfo(effects);
  EXPECT_TRUE(info.IsName("Fadein"));
  // With the fade-in turned off the state is still entered, but already at its end, so nothing
  // remains to be played.
  EXPECT_GE(info.normalizedTime, 1.0f);

  // With the camera turned, a walk along world x runs into the screen: 3 units/s.
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  w.StepSeconds(0.5);
  const fp::Vector3 v = w.agent->velocity();
  // Turns the velocity back into the camera's frame. It lies on the rectangle's edge exactly when
  // the larger of the two ratios to the limits is 1.
  const fp::Vector3 inFrame = fp::math::AngleAxis(-30, fp::math::Up()) * v;
  EXPECT_NEAR(std::max(std::abs(inFrame.x) / 1.5f, std::abs(inFrame.z) / 3.0f), 1.0f, 1e-3f);
}

// Fields are looked up by text, so renaming a member or forgetting to register it would still
// compile. The spellings, "m_Letf" included, have to match exactly what is registered.
TEST(HeroTypes, EveryAuthoredFieldIsRegisteredUnderItsName) {
  HeroWorld w;  // registers the level types
  const fp::TypeDescriptor* hero = fp::TypeRegistry::Get().Find("Hero");
  ASSERT_NE(hero, nullptr);
  for (const char* name :
       {"m_Agent", "m_Speed", "m_IsMovingThreshold", "m_LerpFactor", "_haveFlag", "_holdingKey", "m_QuestionMarks",
        "m_TargetPath", "m_TargetOffset", "m_Animator", "m_Events", "m_Velocity", "m_VelocityId", "m_Backwards",
        "m_BackwardsId", "m_Pick", "m_PickId", "m_PlaceFlag", "m_PlaceFlagId", "m_UnlockDoor", "m_UnlockDoorId",
        "m_Right", "m_Letf", "m_Fade", "m_FadeId", "m_FadeDelay", "m_DontFadeIn", "m_FadeLayer", "m_FadeInState",
        "m_DoorForwardTime", "m_DoorTeleportDelay", "m_KeyProp", "m_FootstepsSounds", "m_FootstepsSoundsVolume",
        "m_FootStepsTime", "m_PickingKeySounds", "m_EnteringDoorSounds", "m_ExitingDoorSounds", "_enableGizmos",
        "m_RefusedSounds", "m_RefusedSoundsVolume", "m_PlantOffset", "m_PlantStepTime"})
    EXPECT_NE(hero->FindField(name), nullptr) << name;
  const fp::TypeDescriptor* grounded = fp::TypeRegistry::Get().Find("Grounded");
  ASSERT_NE(grounded, nullptr);
  for (const char* name : {"isPseudoStatic", "startOffset", "radius", "groundLayer"})
    EXPECT_NE(grounded->FindField(name), nullptr) << name;
  const fp::TypeDescriptor* events = fp::TypeRegistry::Get().Find("HeroAnimationsEvents");
  ASSERT_NE(events, nullptr);
  // The animation clips call these operations by the same strings, so the names in the events and
  // in the registry must stay equal.
  EXPECT_NE(events->FindOperation("PickEvent"), nullptr);
  EXPECT_NE(events->FindOperation("PlantEvent"), nullptr);
  const fp::TypeDescriptor* identified = fp::TypeRegistry::Get().Find("IdentifiableBehaviour");
  ASSERT_NE(identified, nullptr);
  EXPECT_NE(identified->FindField("m_Guid"), nullptr);
}

}  // namespace
}  // namespace fp::game
