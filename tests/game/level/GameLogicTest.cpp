// The level controller on a small headless level (GameLogicTestSupport.h):
// level start (HUD, heroes, progress), pointer routing, the intro-delayed HUD,
// completion and progression, the navigation mesh and the level bounds, and the
// first-hero operations on levels without a hero.

#include "tests/game/level/GameLogicTestSupport.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "game/Shell/BoolVariable.h"
#include "game/Shell/GameEvent.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"
#include "game/level/LevelCompletion.h"
#include "game/level/MeshCombiner.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game::logic_test {
namespace {

float Distance(const fp::Vector3& a, const fp::Vector3& b) { return glm::length(a - b); }

// The first hero's agent is disabled at level start, so having a path is checked together with
// being enabled.
bool Walking(const Hero* h) {
  const fp::NavMeshAgent* agent = h->m_Agent.get();
  return agent->isActiveAndEnabled() && agent->hasPath();
}

// Each destination the hero turns down adds one particle, so the count tells how many were
// refused.
int QuestionMarks(const Hero* h) { return h->m_QuestionMarks->particleCount(); }

// ---- Level start -------------------------------------------------------------------------

TEST(GameLogicStart, OpensTheHudOnTheLevelCameraAndReplacesTheFiltersEntries) {
  LevelWorld w;
  fp::GameObject* hud = w.hud();
  ASSERT_NE(hud, nullptr);
  auto* canvas = hud->GetComponent<fp::Canvas>();
  EXPECT_EQ(canvas->worldCamera(), w.camera());
  // The HUD lies just behind the near plane, which leaves only 0.01 of depth where level geometry
  // could be drawn in front of it. With a near plane of 0.3 the distance is 0.31.
  EXPECT_FLOAT_EQ(canvas->planeDistance(), w.camera()->nearClipPlane() + 0.01f);

  // The input filter is looked up as the HUD's first child, so the order of the template's
  // children matters here.
  auto* filter = hud->transform()->children().front()->gameObject()->GetComponent<fp::EventTrigger>();
  ASSERT_NE(filter, nullptr);
  std::vector<fp::EventTriggerType> types;
  for (const auto& entry : filter->triggers()) types.push_back(entry.eventID);
  using T = fp::EventTriggerType;
  // The whole list is compared, in order: an entry left over from the template or added twice
  // would fail as much as a missing one.
  EXPECT_EQ(types, (std::vector<T>{T::PointerDown, T::PointerUp, T::PointerClick, T::BeginDrag, T::Drag, T::EndDrag}));
}

TEST(GameLogicStart, RecordsTheLevelResetsGameoverAndSetsUpInput) {
  // The flag is raised before the level starts, like one left over from a finished level, so the
  // check below sees a real reset.
  LevelWorld w({}, [](GameConstants& s) { s.IsGameover->SetValue(true); });
  EXPECT_FALSE(w.settings()->IsGameover->Value());
  LevelData* record = LevelDataHelper::GetLevelDataByName("L01");
  EXPECT_TRUE(record->played());
  EXPECT_TRUE(record->unlocked());
  EXPECT_FALSE(record->valuesChanged()) << "flushed at level start";
  EXPECT_EQ(LevelDataHelper::GetCheckpoint(), std::optional<std::string>("L01"));
  EXPECT_FALSE(fp::Input::multiTouchEnabled());
  EXPECT_EQ(fp::Time::targetFrameRate(), 30);
  EXPECT_NE(w.logic()->GetComponent<MeshCombiner>(), nullptr);
}

TEST(GameLogicStart, FindsRootHeroesAndDisablesTheFirstHerosAgent) {
  LevelWorld w({.heroes = 2});
  GameLogic* logic = w.logic();
  ASSERT_EQ(logic->heroes().size(), 2u);
  EXPECT_EQ(logic->GetHero(), w.hero(0));
  // The agent is off only until the hero is sent somewhere: after a tap, Walking() finds it
  // enabled.
  EXPECT_FALSE(w.hero(0)->m_Agent->enabled());
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST(GameLogicStart, HeroesUnderANonRootObjectAreFoundByTag) {
  // With the heroes below another object, a search of the scene's roots finds none and the lookup
  // by tag has to supply them.
  LevelWorld w({.heroesUnderParent = true});
  ASSERT_EQ(w.logic()->heroes().size(), 1u);
  EXPECT_EQ(w.logic()->GetHero(), w.hero(0));
  EXPECT_FALSE(w.log().Contains("No heros found"));
  // A hero found this way must also take orders, not just appear in the list.
  w.TapWorld({1, 0, 2});
  EXPECT_TRUE(Walking(w.hero(0)));
}

TEST(GameLogicStart, WithoutAHudTemplateWarnsAndRunsWithoutPointerInput) {
  LevelWorld w({}, [](GameConstants& s) { s.HUD = nullptr; });
  EXPECT_TRUE(w.log().Contains("[WARN] [LOGIC] Hud template not found", fp::LogSeverity::Warning));
  EXPECT_EQ(w.hud(), nullptr);
  // Finding heroes and building the mesh do not depend on the HUD. Only taps do, because they come
  // in through its filter, so the same tap that walks elsewhere does nothing here.
  EXPECT_EQ(w.logic()->GetHero(), w.hero(0));
  EXPECT_FALSE(w.logic()->navMesh()->isEmpty());
  w.TapWorld({1, 0, 2});
  EXPECT_FALSE(Walking(w.hero(0)));
}

TEST(GameLogicStart, WithoutAnEventSystemTheTemplateIsInstantiated) {
  LevelWorld w({.eventSystem = false}, [](GameConstants& s) {
    fp::SceneSystem& scenes = fp::Engine::Current().scenes();
    // The template is created inside the fill scope so that it goes to the dormant scene and not
    // into the level.
    fp::SceneSystem::FillScope fill(scenes, scenes.CreateDormantScene("Event System Template"));
    s.EventSystemPrefab = fp::GameObject::Create("Event System");
  });
  // The suffix tells the instance made for the level from the template, which keeps its plain
  // name.
  EXPECT_NE(fp::GameObject::Find("Event System(Clone)"), nullptr);
  EXPECT_NE(w.hud(), nullptr);
}

TEST(GameLogicStart, TheLevelOfTheContentFilesStartsAndPlays) {
  LevelWorld w({.fromContent = true});
  GameLogic* logic = GameLogic::Instance();
  ASSERT_EQ(logic, w.logic());
  // Given as centre and size: x runs from -5 to 5, y from -0.2 to 0 and z from -5 to 15.
  EXPECT_EQ(logic->bounds, fp::Bounds({0, -0.1f, 5}, {10, 0.2f, 20}));
  Hero* hero = logic->GetHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(w.hud(), nullptr);
  auto* filter = w.hud()->transform()->children().front()->gameObject()->GetComponent<fp::EventTrigger>();
  EXPECT_EQ(filter->triggers().size(), 6u);
  // The crates are holes in the mesh: a path past one bends round it.
  fp::NavMeshPath path;
  ASSERT_TRUE(fp::NavMesh::CalculatePath({-2, 0, -1}, {-2, 0, 3}, fp::NavMesh::AllAreas, path));
  // A straight path has only its two ends as corners, so a third one means a bend.
  EXPECT_GT(path.corners().size(), 2u);

  w.TapWorld({1, 0, 2});
  EXPECT_TRUE(Walking(hero));
  // The island is not joined to the floor, so the hero answers with a question mark instead of a
  // path.
  w.TapWorld(LevelWorld::kIslandPoint);
  EXPECT_EQ(QuestionMarks(hero), 1);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST(GameLogicStart, PreviousLevelOnlyLogs) {
  LevelWorld w;
  w.logic()->PreviousLevel();
  EXPECT_TRUE(w.log().Contains("[ERROR] [LOGIC] PreviousLevel not implemented", fp::LogSeverity::Error));
  // A few frames, so that a scene load would have shown if one had been requested.
  w.world().Step(3);
  EXPECT_EQ(fp::SceneManager::GetActiveScene().name(), "L01");
}

// ---- Levels without heroes ---------------------------------------------------------------

TEST(GameLogicNoHero, LogsAndEveryFirstHeroOperationDoesNothing) {
  LevelWorld w({.heroes = 0});
  EXPECT_TRUE(w.log().Contains("<b>No heros found</b>. Ignore if the scene if cinematic only", fp::LogSeverity::Error));
  GameLogic* logic = w.logic();
  EXPECT_EQ(logic->GetHero(), nullptr);
  EXPECT_FALSE(logic->MoveHero(w.ScreenOf({1, 0, 2})));
  EXPECT_FALSE(logic->MoveHeroHere({1, 0, 2}));
  // Nothing is returned to check: the point is that the call gets through without a hero.
  logic->StopHero();
  w.TapWorld({1, 0, 2});
  // Never completed by the check: no hero carries a flag, but there is none to plant one.
  w.world().StepSeconds(1.5);
  // The 1.5 s span many of the 0.1 s completion checks, so a level that counted "no hero has a
  // flag" as done would have been caught.
  EXPECT_FALSE(w.settings()->IsGameover->Value());
  EXPECT_EQ(LevelCompletion::count(), 0);
}

TEST(GameLogicNoHero, AHeroDestroyedDuringTheLevelLeavesTheOperationsSafe) {
  LevelWorld w;
  fp::Object::Destroy(w.hero(0)->gameObject());
  // Lets the destruction take effect before the logic is asked for its hero.
  w.world().Step();
  GameLogic* logic = w.logic();
  // The logic found this hero at level start, so it has to notice that the object is gone instead
  // of handing out what it kept.
  EXPECT_EQ(logic->GetHero(), nullptr);
  EXPECT_FALSE(logic->MoveHero(w.ScreenOf({1, 0, 2})));
  EXPECT_FALSE(logic->MoveHeroHere({1, 0, 2}));
  logic->StopHero();
  w.world().StepSeconds(1.5);
  EXPECT_FALSE(w.settings()->IsGameover->Value()) << "a hero that is gone plants no flag";
  // Unlike a level that starts without heroes, losing one later is not logged as an error.
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

// ---- Pointer routing -----------------------------------------------------------------------

TEST(GameLogicPointer, ATapOnTheFloorSendsTheFirstHeroThere) {
  LevelWorld w({.heroes = 2});
  const fp::Vector3 target{1, 0, 2};
  w.TapWorld(target);
  EXPECT_TRUE(Walking(w.hero(0)));
  EXPECT_FALSE(w.hero(1)->m_Agent->hasPath()) << "only the first hero follows taps";
  // The arrival is awaited, so hero 1 is checked below after the whole walk and not just at its
  // start.
  ASSERT_TRUE(w.StepUntil([&] { return Distance(w.hero(0)->transform()->position(), target) < 0.2f; }, 5));
  // Hero 1 starts 2 units beside hero 0 and must still stand there.
  EXPECT_LT(Distance(w.hero(1)->transform()->position(), LevelWorld::kHeroStart + fp::Vector3(2, 0, 0)), 0.01f);
}

TEST(GameLogicPointer, ATapOnAnObjectOutsideLayer0WithoutAClickHandlerDoesNotWalk) {
  LevelWorld w;
  // The prop itself is hit by the handler ray; the ground ray passes through it
  // and finds no ground behind.
  w.TapWorld(LevelWorld::kOverhangCenter);
  // Ten frames, so that a walk starting late would show in the position too.
  w.world().Step(10);
  EXPECT_FALSE(Walking(w.hero(0)));
  EXPECT_LT(Distance(w.hero(0)->transform()->position(), LevelWorld::kHeroStart), 0.01f);
  EXPECT_EQ(QuestionMarks(w.hero(0)), 0) << "no ground under the tap: nothing is offered to the hero";
}

TEST(GameLogicPointer, ATapOnAnotherIslandShowsQuestionMarksAndTheHeroStays) {
  LevelWorld w;
  // The same point is tried by a direct call and then by a tap. Both end in the same refusal, each
  // adding one mark, and the direct call also reports it by returning false.
  EXPECT_FALSE(w.logic()->MoveHero(w.ScreenOf(LevelWorld::kIslandPoint)));
  EXPECT_EQ(QuestionMarks(w.hero(0)), 1);
  w.TapWorld(LevelWorld::kIslandPoint);
  EXPECT_EQ(QuestionMarks(w.hero(0)), 2);
  w.world().Step(15);
  EXPECT_FALSE(Walking(w.hero(0)));
  EXPECT_LT(Distance(w.hero(0)->transform()->position(), LevelWorld::kHeroStart), 0.01f);
}

TEST(GameLogicPointer, ATapOnAClickHandlerGoesToItWithTheHitAndTheHeroStays) {
  LevelWorld w;
  fp::GameObject* clickable = w.Find("Clickable");
  w.TapWorld(clickable->transform()->position());
  auto* prop = clickable->GetComponent<LogicTestClickable>();
  // The full list is compared, so one tap must give exactly one click and no drag events.
  EXPECT_EQ(prop->events, (std::vector<std::string>{"click"}));
  EXPECT_EQ(prop->lastHitObject.get(), clickable) << "the event's raycast names the physics hit";
  // The hit may lie as high as the box's top at y 1; the extra 0.001 is for rounding.
  EXPECT_LT(prop->lastWorldPosition.y, 1.001f);
  EXPECT_GT(prop->lastWorldPosition.y, 0.0f) << "a point on the box, not the input filter";
  EXPECT_FALSE(Walking(w.hero(0)));
}

TEST(GameLogicPointer, ADragGoesToTheDraggableUnderTheFingerAndNeverWalks) {
  LevelWorld w;
  fp::GameObject* draggable = w.Find("Draggable");
  const fp::Vector2 from = w.ScreenOf(draggable->transform()->position());
  // Six moves over 120 px. At least five must arrive as drags, which leaves room for the one that
  // starts the gesture.
  w.Drag(from, from + fp::Vector2(0, 120), 6);
  auto* prop = draggable->GetComponent<LogicTestDraggable>();
  // Stops the test here on an empty list, since front() and back() below need an element.
  ASSERT_FALSE(prop->events.empty());
  EXPECT_EQ(prop->events.front(), "begin-drag");
  EXPECT_EQ(prop->events.back(), "end-drag");
  // Drag events after the first reach the piece directly (their raycast is the
  // input filter's, not a physics hit), so the piece keeps them when the finger
  // leaves it.
  EXPECT_GE(std::count(prop->events.begin(), prop->events.end(), "drag"), 5);
  EXPECT_FALSE(Walking(w.hero(0))) << "no click follows a drag";
}

TEST(GameLogicPointer, ADragOverNothingLeavesTheGestureWithTheFilterAndNeverWalks) {
  LevelWorld w;
  // The same floor point makes the hero walk when tapped in other tests, so a click wrongly sent
  // after the drag would show.
  const fp::Vector2 from = w.ScreenOf({1, 0, 2});
  w.Drag(from, from + fp::Vector2(150, 0), 5);
  EXPECT_FALSE(Walking(w.hero(0)));
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST(GameLogicPointer, TheCarryRayStopsTenPercentInsideEachScreenEdge) {
  LevelWorld w;
  fp::PointerEventData e;
  const float width = float(fp::Screen::width()), height = float(fp::Screen::height());
  struct Case {
    fp::Vector2 screen, offset, expected;
  };
  // The offset is added first and the clamp applied after. (5, 5) moves in to 10 % of each side,
  // the far corner plus 30 leaves the screen and comes back to 90 %, and (640, 300) is well
  // inside, so it just becomes (640, 330).
  const Case cases[] = {
      {{5, 5}, {0, 0}, {0.1f * width, 0.1f * height}},
      {{width - 1, height - 1}, {0, 30}, {0.9f * width, 0.9f * height}},
      {{640, 300}, {0, 30}, {640, 330}},
  };
  for (const Case& c : cases) {
    // Only the current raycast's screen position is filled in, because the ray is taken from it.
    e.pointerCurrentRaycast.screenPosition = c.screen;
    const fp::Ray got = w.logic()->GetWorldRayOfPointerEventData(e, c.offset, true);
    const fp::Ray want = w.camera()->ScreenPointToRay(fp::Vector3(c.expected, 0));
    EXPECT_LT(Distance(got.direction, want.direction), 1e-5f) << c.screen.x << "," << c.screen.y;
  }
  e.pointerCurrentRaycast.screenPosition = {5, 5};
  // With the last argument false the corner point is used as it is, although it lies in the 10 %
  // band.
  const fp::Ray raw = w.logic()->GetWorldRayOfPointerEventData(e, {0, 0}, false);
  EXPECT_LT(Distance(raw.direction, w.camera()->ScreenPointToRay({5, 5, 0}).direction), 1e-5f);
}

// ---- Intro and the delayed HUD ----------------------------------------------------------------

TEST(GameLogicIntro, TheHudShowsWithTwoSecondsOfIntroLeftAndFadesInOverHalfASecond) {
  LevelWorld w({.introSeconds = 10});
  fp::GameObject* hud = w.hud();
  ASSERT_NE(hud, nullptr);
  // The HUD already exists during the intro and is merely inactive, so the pointer taken above
  // stays usable throughout the wait.
  EXPECT_FALSE(hud->activeSelf());

  // No tap reaches the level while the HUD is hidden.
  w.world().StepSeconds(4);
  // About 4 s in, well before the HUD is due at 8 s.
  w.TapWorld({1, 0, 2});
  EXPECT_FALSE(Walking(w.hero(0)));

  ASSERT_TRUE(w.StepUntil([&] { return hud->activeSelf(); }, 10));
  const double shown = w.now();
  // 10 s of intro less 2 s gives 8 s. The tolerance is one and a half frames at 30 a second, 0.05
  // s.
  EXPECT_NEAR(shown, 8.0, 1.5 / 30);
  auto* fader = hud->GetComponent<fp::CanvasGroup>();
  ASSERT_NE(fader, nullptr);
  // The fade must begin from nothing in the frame the HUD appears; otherwise it would flash up
  // first.
  EXPECT_LT(fader->alpha(), 0.01f);

  float last = fader->alpha();
  ASSERT_TRUE(w.StepUntil(
      [&] {
        // The condition runs as the frames pass and stores the alpha each time, so each value is
        // compared with the one before it.
        EXPECT_GE(fader->alpha(), last) << "the fade only rises";
        last = fader->alpha();
        // An exact comparison on purpose: the fade has to end on 1, not just close to it.
        return fader->alpha() == 1.0f;
      },
      2));
  // The 2.5 frames of tolerance, about 0.083 s, cover the frames lost at the start and the end of
  // the fade.
  EXPECT_NEAR(w.now() - shown, 0.5, 2.5 / 30);

  w.TapWorld({1, 0, 2});
  EXPECT_TRUE(Walking(w.hero(0)));
}

// ---- Completion and progression -------------------------------------------------------------

TEST(GameLogicCompletion, WithTimeScale0GameoverAtTheCheckAndTheNextLevelOneRealSecondLater) {
  LevelWorld w;
  int raised = 0;
  w.settings()->EventGameover->RegisterListener(fp::Callback<>::Lambda([&] { ++raised; }));
  // Both the completion check and the wait before the next level must run on real time; on scaled
  // time neither would come at scale 0.
  fp::Time::SetTimeScale(0);
  // Taking the flag from the hero is how these tests plant it: the level is complete once no
  // living hero still has one.
  w.hero(0)->SetHaveFlag(false);
  const double planted = w.now();

  ASSERT_TRUE(w.StepUntil([&] { return w.settings()->IsGameover->Value(); }, 1));
  const double over = w.now();
  // One interval of 0.1 s plus one and a half frames of 0.033 s allows 0.15 s at most.
  EXPECT_LE(over - planted, 0.1 + 1.5 / 30) << "checked every 0.1 s of real time";
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(LevelCompletion::count(), 1);
  EXPECT_EQ(LevelCompletion::lastScene(), "L01");
  // Progress is written at the gameover, a second before the next level loads, so it is already
  // there when that load is awaited.
  EXPECT_TRUE(LevelDataHelper::GetLevelDataByName("L02")->unlocked());
  EXPECT_EQ(LevelDataHelper::GetCheckpoint(), std::optional<std::string>("L02"));

  // Counting from here leaves out the loads already recorded, so only the move to the next level
  // ends the wait.
  const size_t loadsBefore = w.loads().size();
  ASSERT_TRUE(w.StepUntil([&] { return w.loads().size() > loadsBefore; }, 2));
  EXPECT_EQ(w.loads().back().scene, "L02");
  // The delay is measured from the gameover and not from the planting, so the time until the check
  // is not part of it.
  EXPECT_NEAR(w.loads().back().time - over, 1.0, 1.5 / 30);
  EXPECT_EQ(raised, 1) << "the level completes once";
}

TEST(GameLogicCompletion, TwoHeroesCompleteOnlyWhenBothHavePlanted) {
  LevelWorld w({.heroes = 2});
  w.hero(0)->SetHaveFlag(false);
  // Half a second covers several checks, each of which still finds the second hero's flag.
  w.world().StepSeconds(0.5);
  EXPECT_FALSE(w.settings()->IsGameover->Value());
  w.hero(1)->SetHaveFlag(false);
  // 0.2 s is room for the next 0.1 s check plus a few frames.
  EXPECT_TRUE(w.StepUntil([&] { return w.settings()->IsGameover->Value(); }, 0.2));
}

TEST(GameLogicCompletion, TheLastLevelOfAPackageGoesToTheEndWithTimeScale1) {
  LevelWorld w({}, {}, "L02");
  // A scale other than 1, so that the check after the last level shows it being put back.
  fp::Time::SetTimeScale(0.25f);
  // A checkpoint is set beforehand so that its clearing can be seen.
  LevelDataHelper::SetCheckpoint("L02");
  w.hero(0)->SetHaveFlag(false);
  ASSERT_TRUE(w.StepUntil([&] { return fp::SceneManager::GetActiveScene().name() == "End"; }, 3));
  EXPECT_EQ(fp::Time::timeScale(), 1.0f);
  EXPECT_EQ(LevelDataHelper::GetCheckpoint(), std::optional<std::string>("")) << "no level after the last one";
}

TEST(GameLogicCompletion, ASceneOfNoPackageHasNoNextLevel) {
  LevelWorld w({}, {}, "Lone");
  w.logic()->NextLevel();
  // Gives a wrongly requested load the frames to take effect before the active scene is checked.
  w.world().Step(3);
  EXPECT_EQ(fp::SceneManager::GetActiveScene().name(), "Lone");
  EXPECT_TRUE(w.log().Contains("belongs to no package", fp::LogSeverity::Warning));
}

TEST(GameLogicCheckpoint, OnDisableUnlessTheIntroIsPlaying) {
  struct Case {
    bool intro;
    std::string checkpoint;
  };
  // Disabling normally makes the level its own checkpoint; during the intro it leaves the
  // checkpoint as it was, here none.
  const Case cases[] = {{false, "L01"}, {true, ""}};
  for (const Case& c : cases) {
    LevelWorld w({.checkpointOnDisable = true}, [&](GameConstants& s) { s.IsIntroAnimation->SetValue(c.intro); });
    // (Loading a level scene makes it the checkpoint by itself: start from none.)
    LevelDataHelper::ClearCheckpoint();
    w.world().Step(3);
    // Still none after three frames of the running level, so a checkpoint found below can only
    // come from the disabling.
    EXPECT_EQ(LevelDataHelper::GetCheckpoint(), std::optional<std::string>(""));
    w.logic()->SetEnabled(false);
    EXPECT_EQ(LevelDataHelper::GetCheckpoint(), std::optional<std::string>(c.checkpoint)) << c.intro;
  }
}

// ---- Navigation mesh and bounds ------------------------------------------------------------

TEST(GameLogicNavMesh, BuiltAtEnableWithAgentType0AndTheMinimumRegionOverride) {
  LevelWorld w({}, [](GameConstants& s) { s.NavMeshMinRegionAreaOverride = 3; });
  GameLogic* logic = w.logic();
  ASSERT_NE(logic->navMesh(), nullptr);
  EXPECT_FALSE(logic->navMesh()->isEmpty());
  EXPECT_TRUE(logic->navMeshInstance().valid());
  const fp::NavMeshBuildSettings defaults = fp::NavMesh::GetSettingsByID(0);
  EXPECT_EQ(logic->buildSettings().agentTypeID, 0);
  // The radius still has its default: the override replaces the minimum region area and leaves
  // this setting alone.
  EXPECT_FLOAT_EQ(logic->buildSettings().agentRadius, defaults.agentRadius);
  EXPECT_FLOAT_EQ(logic->buildSettings().minRegionArea, 3.0f);
  fp::NavMeshPath path;
  EXPECT_TRUE(fp::NavMesh::CalculatePath(LevelWorld::kHeroStart, {3, 0, 3}, fp::NavMesh::AllAreas, path));
}

TEST(GameLogicNavMesh, DisablingUnregistersAndStopsTheCheckReenablingRestoresBoth) {
  LevelWorld w;
  GameLogic* logic = w.logic();
  logic->SetEnabled(false);
  EXPECT_FALSE(logic->navMeshInstance().valid());
  fp::NavMeshPath path;
  EXPECT_FALSE(fp::NavMesh::CalculatePath(LevelWorld::kHeroStart, {3, 0, 3}, fp::NavMesh::AllAreas, path));
  w.hero(0)->SetHaveFlag(false);
  // Long enough for about five checks if they were still running.
  w.world().StepSeconds(0.5);
  EXPECT_FALSE(w.settings()->IsGameover->Value()) << "no completion check while disabled";

  logic->SetEnabled(true);
  // No frame passes between enabling and this query, so the mesh must be registered again within
  // the call itself.
  EXPECT_TRUE(fp::NavMesh::CalculatePath(LevelWorld::kHeroStart, {3, 0, 3}, fp::NavMesh::AllAreas, path));
  // The flag was planted while the logic was disabled. The check looks at the present state, so it
  // catches up as soon as it runs again.
  EXPECT_TRUE(w.StepUntil([&] { return w.settings()->IsGameover->Value(); }, 0.2));
}

TEST(GameLogicNavMesh, AnAsynchronousRebuildSeesMovedGeometryWhenItCompletes) {
  LevelWorld w;
  GameLogic* logic = w.logic();
  // Join the island to the floor with a bridge, then rebuild in the background.
  fp::GameObject* bridge = fp::GameObject::CreateChild("Bridge", logic->transform());
  bridge->transform()->SetPosition({0, 0, 8});
  bridge->AddComponent<fp::NavMeshSourceTag>();
  auto* nav = bridge->AddComponent<fp::NavBox>();
  // The box spans y -0.2 to 0, level with the top of the floor, and with the bridge at z 8 and a
  // length of 7 it covers z 4.5 to 11.5.
  nav->SetCenter({0, -0.1f, 0});
  nav->SetSize({2, 0.2f, 7});
  fp::NavMeshPath path;
  fp::NavMesh::CalculatePath(LevelWorld::kHeroStart, LevelWorld::kIslandPoint, fp::NavMesh::AllAreas, path);
  // The bridge is in the scene, but the mesh in use was built before it, so the path ends short of
  // the island.
  EXPECT_EQ(path.status(), fp::NavMeshPathStatus::PathPartial);

  // The version tells new mesh data from old, so it is read before the rebuild starts.
  const uint64_t before = logic->navMesh()->version();
  fp::AsyncOperation op = logic->UpdateNavMeshAsync();
  ASSERT_TRUE(op.IsValid());
  // The call returns before the work is done; the new mesh is expected only once the operation
  // reports completion in a later frame.
  EXPECT_FALSE(op.isDone());
  ASSERT_TRUE(w.StepUntil([&] { return op.isDone(); }, 1));
  EXPECT_NE(logic->navMesh()->version(), before);
  fp::NavMesh::CalculatePath(LevelWorld::kHeroStart, LevelWorld::kIslandPoint, fp::NavMesh::AllAreas, path);
  EXPECT_EQ(path.status(), fp::NavMeshPathStatus::PathComplete);
}

TEST(GameLogicBounds, MarginsGrowTheFourSidesAndOnlyTheTop) {
  // The first margin, 0.5, widens x and z on both sides; the second, 1.0, is added to the top
  // only.
  LevelWorld w({}, [](GameConstants& s) { s.MontainBoundsMargins = {0.5f, 1.0f}; });
  GameLogic* logic = w.logic();
  // Centre (1, 2, 3) and size (10, 4, 6) give y from 0 to 4. With the margins, x reaches 5 + 0.5
  // to each side, z reaches 3 + 0.5, and the top rises to 5.
  logic->bounds = fp::Bounds({1, 2, 3}, {10, 4, 6});
  const fp::Bounds b = logic->GetLevelBounds();
  EXPECT_FLOAT_EQ(b.min().x, 1 - 5.5f);
  EXPECT_FLOAT_EQ(b.max().x, 1 + 5.5f);
  EXPECT_FLOAT_EQ(b.min().z, 3 - 3.5f);
  EXPECT_FLOAT_EQ(b.max().z, 3 + 3.5f);
  EXPECT_FLOAT_EQ(b.min().y, 0.0f) << "the bottom stays";
  EXPECT_FLOAT_EQ(b.max().y, 5.0f);
  // The sides grow evenly, so the centre keeps its x and z. Its y is not compared, since raising
  // only the top moves it from 2 to 2.5.
  EXPECT_FLOAT_EQ(b.center.x, 1.0f);
  EXPECT_FLOAT_EQ(b.center.z, 3.0f);
}

TEST(GameLogicBounds, EditTimeBoundsJoinTheDirectChildrensColliders) {
  LevelWorld w;
  GameLogic* logic = w.logic();
  fp::GameObject* empty = fp::GameObject::CreateChild("Empty marker", logic->transform());
  empty->transform()->SetPosition({50, 50, 50});  // neither renderer nor collider: skipped
  fp::GameObject* deep = fp::GameObject::CreateChild("Deep", w.Find("Floor")->transform());
  // Were this collider counted, the lowest z would fall far below the -5 expected here.
  deep->AddComponent<fp::BoxCollider>()->SetCenter({0, 0, -40});  // a grandchild: not looked at
  // The stored bounds are emptied first, so the result can come only from the children.
  logic->bounds = fp::Bounds();
  logic->UpdateBounds();
  EXPECT_NEAR(logic->bounds.min().x, -5, 1e-4);
  EXPECT_NEAR(logic->bounds.max().x, 5, 1e-4);
  EXPECT_NEAR(logic->bounds.min().z, -5, 1e-4);
  // The floor alone does not reach this far: the 15 comes from joining in the island.
  EXPECT_NEAR(logic->bounds.max().z, 15, 1e-4);
  EXPECT_NEAR(logic->bounds.min().y, -0.2, 1e-4);
  EXPECT_NEAR(logic->bounds.max().y, 0, 1e-4);
}

TEST(GameLogicBounds, ASceneWithoutStoredBoundsTakesThemFromItsGeometryBeforeTheFirstBuild) {
  LevelWorld w({.storedBounds = false});
  GameLogic* logic = w.logic();
  // Copied before the bounds are computed again: equal results show that the level start had
  // already taken them from the geometry.
  const fp::Bounds atStart = logic->bounds;
  logic->UpdateBounds();
  EXPECT_EQ(atStart, logic->bounds);
  EXPECT_NEAR(atStart.min().z, -5, 1e-4);
  EXPECT_NEAR(atStart.max().z, 15, 1e-4);
  // The island was inside the region of the first build, so it can be walked on.
  fp::NavMeshHit hit;
  // The search reaches only 0.5 around the point, so a hit means mesh on the island itself and not
  // on the distant floor.
  EXPECT_TRUE(fp::NavMesh::SamplePosition(LevelWorld::kIslandPoint, 0.5f, fp::NavMesh::AllAreas, hit));
}

}  // namespace
}  // namespace fp::game::logic_test
