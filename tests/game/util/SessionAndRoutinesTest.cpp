/*
 * Checks two helpers whose state outlives a scene: a coroutine runner on a hidden persistent
 * object, and a component that lets a tagged object show once and turns it off afterwards. Both
 * keep static state tied to the current world's context, so two tests close a world in an inner
 * block and then check that the state went with it. SessionTest instead loads its scenes from the
 * content directory and reloads them to see what each load shows.
 */
#include "tests/game/util/UtilFixtures.h"

#include "game/util/CoroutinesMananger.h"
#include "game/util/DisableByTheRestOfTheSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::game;
using namespace fp::game::test;

namespace {

// Counts before it waits, so starting it adds one at once and each later resume adds one more. It
// never ends by itself, and the counter must outlive it.
Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await NextFrame{};
  }
}

class SessionTest : public ContentWorldTest {
protected:
  // A missing title and an inactive one both read as not shown.
  bool TitleShown() {
    GameObject* title = Named("Title");
    return title && title->activeSelf();
  }
};

}  // namespace

TEST(CoroutinesManangerTest, RunsOnAHiddenObjectThatOutlivesSceneChangesUntilStopped) {
  // Declared outside the world's block because the second routine is never stopped and holds this
  // address until the world is gone.
  int frames = 0;
  {
    fp::test::TestWorld world;
    world.AddScene("A");
    world.AddScene("B");
    ASSERT_TRUE(world.Start("A"));
    EXPECT_FALSE(CoroutinesMananger::global);

    Coroutine handle = CoroutinesMananger::Start(CountFrames(&frames));
    ASSERT_TRUE(handle);
    EXPECT_EQ(frames, 1);  // runs at once up to its first wait
    CoroutinesMananger* runner = CoroutinesMananger::global.get();
    ASSERT_TRUE(runner);
    EXPECT_EQ(CoroutinesMananger::GetGlobal(), runner);
    GameObject* host = runner->gameObject();
    EXPECT_EQ(host->hideFlags(), HideFlags::HideAndDontSave);
    EXPECT_EQ(host->scene(), world.engine().scenes().persistentScene());

    world.Step(2);
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    world.Step(3);
    // One from the start, two from the steps before the load and three after it: the load neither
    // stops the routine nor adds a frame.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(CoroutinesMananger::global.get(), runner);

    CoroutinesMananger::Stop(handle);
    world.Step(2);
    EXPECT_EQ(frames, 6);

    // A destroyed runner is replaced on the next use.
    Object::DestroyImmediate(host);
    EXPECT_FALSE(CoroutinesMananger::global);
    CoroutinesMananger::Start(CountFrames(&frames));
    // The old routine stopped at 6; the new one adds its immediate first count on a fresh runner.
    EXPECT_EQ(frames, 7);
    ASSERT_TRUE(CoroutinesMananger::global);
    EXPECT_NE(CoroutinesMananger::global.get(), runner);
  }
  // The slot is cleared with its context, not just unresolvable.
  EXPECT_FALSE(CoroutinesMananger::global.id());
}

TEST_F(SessionTest, ATagShowsOnItsFirstLoadOnlyUntilEnabledAgain) {
  ASSERT_TRUE(world.Start("Menu"));
  EXPECT_TRUE(TitleShown());
  // The tag is used up by the first showing, while the title itself is still active.
  EXPECT_TRUE(DisableByTheRestOfTheSession::IsDisabled("Title"));

  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  EXPECT_FALSE(TitleShown());
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  EXPECT_FALSE(TitleShown());
  EXPECT_TRUE(Named("Menu")->activeSelf());  // untagged objects are left alone

  // Enable only clears the tag; the title returns with the next load.
  DisableByTheRestOfTheSession::Enable("Title");
  EXPECT_FALSE(world.log().Contains("already enabled"));
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  EXPECT_TRUE(TitleShown());

  // The load above showed the title and used the tag again, so this first call is silent and only
  // the second one warns, which makes the count 1.
  DisableByTheRestOfTheSession::Enable("Title");
  DisableByTheRestOfTheSession::Enable("Title");
  EXPECT_TRUE(world.log().Contains("Tag \"Title\" already enabled.", LogSeverity::Warning));
  EXPECT_EQ(world.log().Count("already enabled"), 1);
}

TEST(DisableByTheRestOfTheSessionTest, DefaultTagAndCheckThenDisableOnAnyObject) {
  RegisterTypes();
  {
    fp::test::TestWorld world;
    world.AddScene("S");
    ASSERT_TRUE(world.Start());
    GameObject* first = GameObject::Create("First");
    EXPECT_EQ(first->AddComponent<DisableByTheRestOfTheSession>()->disableTag, "*");
    GameObject* second = GameObject::Create("Second");
    // Both components share the default tag "*". The first object used it up, so this one is
    // turned off as soon as the component is added.
    second->AddComponent<DisableByTheRestOfTheSession>();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    GameObject* plain = GameObject::Create("Plain");
    DisableByTheRestOfTheSession::CheckThenDisable("Banner", plain);
    EXPECT_TRUE(plain->activeSelf());
    // The check goes by tag, not by object: the same object passes the first time and is disabled
    // the second.
    DisableByTheRestOfTheSession::CheckThenDisable("Banner", plain);
    EXPECT_FALSE(plain->activeSelf());
  }
  // The used tags go with their context: the next one shows its first object again.
  EXPECT_TRUE(DisableByTheRestOfTheSession::state.empty());
  // Created only after the first world has closed, so the default tag is unused again.
  fp::test::TestWorld next;
  next.AddScene("S");
  ASSERT_TRUE(next.Start());
  GameObject* again = GameObject::Create("Again");
  again->AddComponent<DisableByTheRestOfTheSession>();
  EXPECT_TRUE(again->activeSelf());
}
