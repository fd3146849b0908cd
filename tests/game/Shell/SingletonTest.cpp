/*
 * Checks how the shared-instance types find, make and keep their one object, be it a settings
 * asset from Resources, a runtime-only asset, a scene component or a settings asset driven by
 * frames. The fixture builds the world and installs the asset database; tests that need a running
 * game also start a scene. They then compare the pointers from repeated Instance() calls, while
 * counters raised in the fixture types' hooks reveal a second load, awake or start.
 */
#include "tests/game/Shell/ShellFixtures.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "game/Shell/PersistentAsset.h"
#include "game/Shell/RuntimeProxySingletonBehaviour.h"
#include "game/Shell/SplitCamelCase.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::game;
using namespace fp::shelltest;

namespace {

class SingletonTest : public ::testing::Test {
protected:
  SingletonTest() : world(ShellWorldOptions()) {
    AssetDatabase::Install(world.engine());
    // The counter is static and outlives a test, so without this reset the exact count expected
    // after shutdown would depend on which tests ran before.
    TickerConfig::quits = 0;
  }
  test::TestWorld world;
};

// Returns the message, or a marker text when nothing was thrown, so that a missing exception shows
// up as a readable mismatch. Exceptions of other types pass through to the test.
template <class F>
std::string InvalidOperationMessage(F&& f) {
  try {
    f();
  } catch (const InvalidOperationError& e) {
    return e.what();
  }
  return "<no InvalidOperationError>";
}

}  // namespace

TEST(SplitCamelCase, PutsOneSpaceBeforeEveryCapitalAndTrims) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A space goes in before a capital even if one is already there, hence the two spaces in "a  B".
  // The space put before a leading capital is trimmed off again, so "ABC" becomes "A B C".
  for (Case c : {Case{"GameConstants", "Game Constants"}, Case{"RatingMananger", "Rating Mananger"},
                 Case{"TansitionConfig", "Tansition Config"}, Case{"Music", "Music"}, Case{"ABC", "A B C"},
                 Case{"UIScale", "U I Scale"}, Case{"lower", "lower"}, Case{"a B", "a  B"},
                 Case{"  Padded\t", "Padded"}, Case{"", ""}})
    EXPECT_EQ(SplitCamelCase(c.in), c.out) << c.in;
  EXPECT_EQ(TestSettings::ResourceName(), "Test Settings");
}

TEST_F(SingletonTest, ConfigurableSingletonLoadsItsResourceAndCallsOnInstanceLoadOnce) {
  TestSettings* s = TestSettings::Instance();
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->m_Speed, 4.5f);  // read from "Resources/Test Settings.json"
  // The default speed is 1, so 4.5 can only have come from the resource. The load count must stay
  // at 1 when Instance() is called again.
  EXPECT_EQ(s->loads, 1);
  EXPECT_EQ(TestSettings::Instance(), s);
  EXPECT_EQ(s->loads, 1);
}

TEST_F(SingletonTest, ConfigurableSingletonPrefersAnObjectAlreadyLoaded) {
  auto* mine = CreatePersistentAsset<TestSettings>();
  mine->m_Speed = 9;
  EXPECT_EQ(TestSettings::Instance(), mine);
  // An object made in code still gets its OnInstanceLoad call when it is first acquired as the
  // instance.
  EXPECT_EQ(mine->loads, 1);
}

TEST_F(SingletonTest, MissingSettingsAssetLogsThrowsAndIsSoughtAgainNextTime) {
  const char* line = "[ERROR] [SHELL] Asset <b>Absent Settings</b> not found in Resources folder";
  EXPECT_THROW(AbsentSettings::Instance(), NullReferenceError);
  EXPECT_EQ(world.log().Count(line), 1);
  EXPECT_TRUE(world.log().Contains(line, LogSeverity::Error));
  EXPECT_THROW(AbsentSettings::Instance(), NullReferenceError);
  EXPECT_EQ(world.log().Count(line), 2);

  // Nothing was cached: one that appears later is acquired then.
  auto* late = CreatePersistentAsset<AbsentSettings>();
  EXPECT_EQ(AbsentSettings::Instance(), late);
  EXPECT_EQ(late->loads, 1);

  // The frame-taking kind fails the same way, without a log line.
  world.log().Clear();
  EXPECT_THROW(AbsentTicker::Instance(), NullReferenceError);
  EXPECT_THROW(AbsentTicker::CreateInstance(), NullReferenceError);
  // The log was cleared just before, so an empty record list means that neither call wrote
  // anything.
  EXPECT_EQ(world.log().records().size(), 0u);
}

TEST_F(SingletonTest, RuntimeSingletonsRefuseOutsideARunningGame) {
  // The world is built but no scene has been started, which is what makes the runtime-only types
  // refuse.
  ASSERT_FALSE(Application::isPlaying());
  // The scene component reports its name with the namespace, the asset type without it.
  EXPECT_EQ(InvalidOperationMessage([] { SceneService::Instance(); }),
            "Singleton \"fp::shelltest::SceneService\" is runtime only");
  EXPECT_EQ(InvalidOperationMessage([] { RuntimeShared::Instance(); }), "Singleton \"RuntimeShared\" is runtime only");
  // The refusal must not leave a component behind.
  EXPECT_TRUE(FindObjectsOfType<SceneService>(true).empty());

  // The plain singleton serves tools too.
  PlainShared* p = PlainShared::Instance();
  EXPECT_EQ(PlainShared::Instance(), p);
  EXPECT_EQ(p->hideFlags(), HideFlags::DontSave);
}

TEST_F(SingletonTest, RuntimeSingletonFindsALoadedAssetOrMakesOne) {
  ASSERT_TRUE(world.Start("Empty"));
  RuntimeShared* made = RuntimeShared::Instance();
  EXPECT_EQ(made->hideFlags(), HideFlags::DontSave);
  EXPECT_EQ(RuntimeShared::Instance(), made);
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  EXPECT_EQ(RuntimeShared::Instance(), made);
}

TEST_F(SingletonTest, SceneServiceBelongsToItsSceneAndIsSoughtAgainAfterItUnloads) {
  // The scene's own builder creates the service, so Instance() has one to find and keeps the name
  // "Service".
  world.AddScene("WithService", [](Scene) { GameObject::Create("Service")->AddComponent<SceneService>(); });
  ASSERT_TRUE(world.Start("WithService"));
  SceneService* inScene = SceneService::Instance();
  EXPECT_EQ(inScene->gameObject()->name(), "Service");
  EXPECT_EQ(SceneService::Instance(), inScene);

  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  // The service went away with its scene, so this call makes a new one on an object named after
  // the full type.
  SceneService* made = SceneService::Instance();
  ASSERT_TRUE(made);
  EXPECT_NE(made, inScene);
  EXPECT_EQ(made->gameObject()->name(), "fp::shelltest::SceneService");
  EXPECT_EQ(made->gameObject()->hideFlags(), HideFlags::DontSave);
  EXPECT_EQ(made->awakes, 1);

  // The one it made survives scene changes.
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  EXPECT_EQ(SceneService::Instance(), made);
  EXPECT_EQ(FindObjectsOfType<SceneService>().size(), 1u);
}

TEST_F(SingletonTest, ConfigurableBehaviourRunsItsHooksAndRoutinesOnItsCarrier) {
  ASSERT_TRUE(world.Start("Empty"));
  TickerConfig* t = TickerConfig::Instance();
  EXPECT_EQ(t->loads, 1);
  ASSERT_TRUE(t->gameObject());
  EXPECT_EQ(t->gameObject()->name(), "Ticker Config");
  EXPECT_EQ(t->transform(), t->gameObject()->transform());
  auto* proxy = t->gameObject()->GetComponent<RuntimeProxySingletonBehaviour>();
  ASSERT_TRUE(proxy);
  // The settings object is an asset, so a proxy component on the carrier object passes the frame
  // hooks on to it.
  EXPECT_EQ(proxy->targetObject.get(), t);
  EXPECT_EQ(t->starts, 0);  // the proxy starts with the next frame

  // Updates grow by m_Step per frame: 2 after this one, 6 after two more, and 8 after the fourth,
  // which runs in another scene.
  world.Step();
  EXPECT_EQ(t->starts, 1);
  EXPECT_EQ(t->updates, 2);  // m_Step is 2 in the resource
  world.Step(2);
  EXPECT_EQ(t->starts, 1);
  EXPECT_EQ(t->updates, 6);

  // Later acquisitions change nothing; the carrier outlives the scene.
  EXPECT_EQ(TickerConfig::Instance(), t);
  TickerConfig::CreateInstance();
  EXPECT_EQ(t->loads, 1);
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  world.Step();
  EXPECT_EQ(t->updates, 8);
  EXPECT_EQ(FindObjectsOfType<RuntimeProxySingletonBehaviour>().size(), 1u);

  Application::NotifyPause(true);
  Application::NotifyPause(false);
  EXPECT_EQ(t->pauses, (std::vector<bool>{true, false}));

  // Routines run on the carrier across scene changes until stopped.
  EXPECT_TRUE(t->StartCoroutine(t->TickEveryFrame()));
  // StartCoroutine runs the routine up to its first wait, which gives one tick before a frame has
  // passed. The two steps below bring it to 3.
  EXPECT_EQ(t->routineTicks, 1);
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  world.Step(2);
  EXPECT_EQ(t->routineTicks, 3);
  t->StopAllCoroutines();
  world.Step();
  EXPECT_EQ(t->routineTicks, 3);

  // Shut down by hand while the world's log can still be read. The asset is freed here, so t must
  // not be used afterwards; the static counter takes its place.
  world.engine().Shutdown();
  EXPECT_EQ(TickerConfig::quits, 1);
  EXPECT_EQ(world.log().Count("leaked at shutdown"), 0);
}

TEST_F(SingletonTest, ConfigurableBehaviourCreateInstanceLoadsFromResources) {
  ASSERT_TRUE(world.Start("Empty"));
  TickerConfig::CreateInstance();
  TickerConfig* t = TickerConfig::Instance();
  // CreateInstance already loaded the asset, so the Instance() call after it must not load it
  // again.
  EXPECT_EQ(t->loads, 1);
  ASSERT_TRUE(t->gameObject());
  world.Step();
  EXPECT_EQ(t->starts, 1);
}
