/*
 * Takes pooled copies through their life: made on the pool's first run, handed out, given back by
 * several routes, or destroyed. A free copy sits under the pool's inactive container and is listed
 * in avaliable; a request takes the last one freed and moves it under the caller's parent, or to
 * the scene root, where it becomes active. The PoolInstance on a copy points back to its pool, so
 * a copy can be returned without naming the pool. Most tests use the List and Sparks pools of a
 * scene file, and the last builds its pools in code.
 */
#include "tests/game/util/UtilFixtures.h"

#include "game/util/PoolInstance.h"
#include "game/util/PoolInstanceTimedDestructor.h"
#include "game/util/PoolObject.h"
#include "game/util/PoolObjectUtil.h"

#include "engine/assets/ActionList.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::game;
using namespace fp::game::test;

namespace {

class PoolTest : public ContentWorldTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(world.Start("Pool"));
    world.Step();  // the pools' first run
    list = Named("List")->GetComponent<PoolObject>();
    sparks = Named("Sparks")->GetComponent<PoolObject>();
    holder = Named("Holder")->transform();
    // A fatal failure in SetUp keeps the test body from running, so the tests use these three
    // pointers without checking them again.
    ASSERT_TRUE(list && sparks && holder);
  }
  // Looks at activeInHierarchy because the inactive container is what puts a free copy to sleep;
  // the copy's own active flag is not examined.
  static bool IsFreeIn(PoolObject* pool, GameObject* go) {
    return go->transform()->parent() == pool->container.get() && !go->activeInHierarchy();
  }
  PoolObject* list = nullptr;
  PoolObject* sparks = nullptr;
  Transform* holder = nullptr;
};

}  // namespace

TEST_F(PoolTest, FirstRunFillsAnInactiveContainerAndAFifthRequestMakesFourMore) {
  EXPECT_EQ(world.log().ErrorCount(), 0);
  Transform* container = list->container.get();
  ASSERT_TRUE(container);
  EXPECT_EQ(container->gameObject()->name(), "Container");
  EXPECT_EQ(container->parent(), list->transform());
  EXPECT_FALSE(container->gameObject()->activeSelf());
  ASSERT_EQ(container->childCount(), 4);
  EXPECT_EQ(list->freeCount(), 4);
  for (Transform* c : container->children()) {
    GameObject* go = c->gameObject();
    EXPECT_EQ(go->name(), "Entry(Clone)");
    EXPECT_EQ(go->layer(), 5);  // a copy of the template
    EXPECT_TRUE(c->Find("Label"));
    ASSERT_TRUE(go->GetComponent<PoolInstance>());
    EXPECT_EQ(go->GetComponent<PoolInstance>()->pool.get(), list);
  }

  std::vector<GameObject*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(list->Request(holder));
  EXPECT_EQ(list->freeCount(), 0);
  GameObject* fifth = list->Request(holder);
  ASSERT_TRUE(fifth);
  // The fifth request found nothing free, so four copies were made and one of them handed out at
  // once.
  EXPECT_EQ(list->freeCount(), 3);
  // Copies in use leave the container, so its children are exactly the free ones.
  EXPECT_EQ(container->childCount(), 3);
  taken.push_back(fifth);
  for (GameObject* go : taken) {
    EXPECT_EQ(go->transform()->parent(), holder);
    EXPECT_TRUE(go->activeInHierarchy());
    // World pose kept: still where the container (at the pool, x = 10) had it.
    EXPECT_EQ(go->transform()->position(), Vector3(10, 0, 0));
  }

  // No parent: a root of the pool's scene. A count: that many, each without a parent.
  GameObject* loose = list->Request();
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->transform()->parent(), nullptr);
  EXPECT_EQ(loose->scene(), list->gameObject()->scene());
  std::vector<GameObject*> three = list->Request(3);
  ASSERT_EQ(three.size(), 3u);
  for (GameObject* go : three) EXPECT_EQ(go->transform()->parent(), nullptr);
  // Two copies are free once loose is taken. The batch uses both, and its third request makes four
  // more and takes one, which leaves three.
  EXPECT_EQ(list->freeCount(), 3);  // 3 - 1 - 3 < 0, so four more were made on the way

  // The growth step is four whatever the first run's count (here 1).
  ASSERT_EQ(sparks->freeCount(), 1);
  sparks->Request(holder);
  sparks->Request(holder);
  // The first request takes the only copy; the second makes four and takes one.
  EXPECT_EQ(sparks->freeCount(), 3);
}

TEST_F(PoolTest, LastFreedIsFirstReusedAndFreeingTwiceNeverHandsOneObjectToTwoUsers) {
  GameObject* a = list->Request(holder);
  GameObject* b = list->Request(holder);
  ASSERT_TRUE(a && b && a != b);
  list->Free(a);
  list->Free(b);
  list->Free(b);                                 // ignored
  b->GetComponent<PoolInstance>()->FreeInstance();  // ignored too
  EXPECT_TRUE(IsFreeIn(list, a));
  EXPECT_TRUE(IsFreeIn(list, b));
  // Two of the four stayed free and two came back. Had a repeated free been recorded, the count
  // would be 5 or 6.
  EXPECT_EQ(list->freeCount(), 4);

  EXPECT_EQ(list->Request(holder), b);
  EXPECT_EQ(list->Request(holder), a);
  // If b had been listed more than once, this request could hand out an object that already has a
  // user.
  GameObject* third = list->Request(holder);
  EXPECT_NE(third, a);
  EXPECT_NE(third, b);

  // Freeing through handles, and through an authored call to FreeInstance.
  std::vector<Ref<GameObject>> refs{Ref<GameObject>(a), Ref<GameObject>(b)};
  // Handles are freed in order, so b goes in last and is the first to come out again.
  list->Free(refs);
  EXPECT_TRUE(IsFreeIn(list, a) && IsFreeIn(list, b));
  EXPECT_EQ(list->Request(holder), b);
  ActionList call;
  call.Add({Ref<Object>(b), "FreeInstance", {}, false});
  call.Invoke();
  EXPECT_TRUE(IsFreeIn(list, b));
}

TEST_F(PoolTest, AFreeCopyDestroyedBehindThePoolsBackIsNeverHandedOut) {
  // The last of the four children, and so the copy expected to be handed out next.
  GameObject* top = list->container->GetChild(3)->gameObject();
  Ref<GameObject> topRef(top);
  Object::Destroy(top);  // pending until the frame end
  GameObject* got = list->Request(holder);
  EXPECT_NE(got, top);
  world.Step();
  EXPECT_FALSE(topRef);
  // Of the four copies one was destroyed and one is in use, so the destroyed one no longer counts
  // as free.
  EXPECT_EQ(list->freeCount(), 2);
}

TEST_F(PoolTest, TimedReleaseHappensAfterTheTimeOutAndIsCancelledWhenDisabled) {
  GameObject* spark = sparks->Request(holder);
  ASSERT_TRUE(spark);
  auto* timer = spark->GetComponent<PoolInstanceTimedDestructor>();
  ASSERT_TRUE(timer);
  EXPECT_FLOAT_EQ(timer->m_TimeOut, 0.5f);
  // Looked up now because the release detaches the trail, after which a search below the copy
  // would not find it.
  Ref<Transform> trail(spark->transform()->Find("Trail"));
  ASSERT_TRUE(trail);

  world.StepSeconds(0.4);
  EXPECT_EQ(spark->transform()->parent(), holder);
  // The steps bracket the time-out of 0.5 s: still in use after 0.4 s, back in the pool by 0.6 s.
  world.StepSeconds(0.2);
  EXPECT_TRUE(IsFreeIn(sparks, spark));
  ASSERT_TRUE(trail);  // detached first, so it stays in the scene
  EXPECT_EQ(trail->parent(), nullptr);
  EXPECT_TRUE(trail->gameObject()->activeInHierarchy());

  // Disabling the component cancels; enabling again starts a new full wait.
  ASSERT_EQ(sparks->Request(holder), spark);
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->releasePending());
  world.StepSeconds(1.0);
  EXPECT_EQ(spark->transform()->parent(), holder);
  // More than the whole time-out has passed while disabled. Time carried over would release the
  // copy almost at once, yet it must survive another 0.4 s.
  timer->SetEnabled(true);
  world.StepSeconds(0.4);
  EXPECT_EQ(spark->transform()->parent(), holder);
  world.StepSeconds(0.2);
  EXPECT_TRUE(IsFreeIn(sparks, spark));

  // Freed early and handed to a second user: the first user's timer is gone.
  GameObject* otherHolder = GameObject::Create("Other holder");
  ASSERT_EQ(sparks->Request(holder), spark);
  world.StepSeconds(0.3);
  sparks->Free(spark);
  ASSERT_EQ(sparks->Request(otherHolder->transform()), spark);
  world.StepSeconds(0.3);  // 0.6 s after the first request
  EXPECT_EQ(spark->transform()->parent(), otherHolder->transform());
  // The second user's wait now stands at 0.6 s, past the time-out, so its own timer does release
  // the copy.
  world.StepSeconds(0.3);
  EXPECT_TRUE(IsFreeIn(sparks, spark));
}

TEST_F(PoolTest, DestroyOrFreeReturnsPooledCopiesAndDestroysEverythingElse) {
  GameObject* pooled = list->Request(holder);
  PoolObjectUtil::DestroyOrFree(pooled);
  EXPECT_TRUE(IsFreeIn(list, pooled));
  pooled = list->Request(holder);
  PoolObjectUtil::DestroyImmediateOrFree(pooled);
  EXPECT_TRUE(IsFreeIn(list, pooled));

  // Held through a handle because the object is about to be destroyed, and a raw pointer could not
  // be asked whether it still exists.
  Ref<GameObject> later(GameObject::Create("Plain"));
  PoolObjectUtil::DestroyOrFree(later.get());
  EXPECT_TRUE(later);  // at the end of the frame
  world.Step();
  EXPECT_FALSE(later);
  Ref<GameObject> now(GameObject::Create("Plain"));
  PoolObjectUtil::DestroyImmediateOrFree(now.get());
  EXPECT_FALSE(now);

  // A copy whose pool is gone has nowhere to go: it is destroyed.
  Ref<GameObject> orphan(list->Request(holder));
  // The requested copy sits under the holder, not in the pool's container, so it survives the pool
  // and is left with an empty pool handle.
  Object::DestroyImmediate(list->gameObject());
  PoolObjectUtil::DestroyOrFree(orphan.get());
  world.Step();
  EXPECT_FALSE(orphan);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(PoolTest, ACopyOfAPoolKeepsItsOwnContainerAndCopies) {
  PoolObject* copy = Instantiate(list);
  ASSERT_TRUE(copy && copy != list);
  Transform* c = copy->container.get();
  ASSERT_TRUE(c);
  EXPECT_NE(c, list->container.get());
  EXPECT_EQ(c->parent(), copy->transform());
  EXPECT_EQ(copy->freeCount(), 4);
  EXPECT_EQ(c->childCount(), 4);
  // The handles must lead to the new container's children and those must point to the new pool;
  // otherwise both pools would hand out the same objects.
  for (const Ref<GameObject>& r : copy->avaliable) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->transform()->parent(), c);
    EXPECT_EQ(r->GetComponent<PoolInstance>()->pool.get(), copy);
  }
  EXPECT_EQ(list->freeCount(), 4);
}

TEST(PoolInCode, ASceneTemplateWakesOnlyWhenRequestedAndNoTemplateIsAnError) {
  RegisterTypes();
  fp::test::TestWorld world;
  world.AddScene("S");
  ASSERT_TRUE(world.Start());

  // The level selector's way: an inactive holder keeps the template asleep.
  GameObject* prefabs = GameObject::Create("Prefabs");
  prefabs->SetActive(false);
  GameObject* templ = GameObject::Create("Item");
  templ->transform()->SetParent(prefabs->transform(), false);
  // Added only after the template is under the inactive holder, so that its awake does not run
  // here.
  templ->AddComponent<HitCounter>();
  auto* pool = GameObject::Create("Pool(Item)")->AddComponent<PoolObject>();
  pool->count = 8;
  pool->prefab = templ;
  // The first run reads count and prefab, so both have to be set before this step.
  world.Step();
  EXPECT_EQ(pool->freeCount(), 8);
  EXPECT_EQ(templ->GetComponent<HitCounter>()->awakes, 0);
  // Free copies lie in an inactive container, which delays their awake until a request moves them
  // under an active parent.
  for (const Ref<GameObject>& r : pool->avaliable) EXPECT_EQ(r->GetComponent<HitCounter>()->awakes, 0);
  GameObject* contents = GameObject::Create("Contents");
  GameObject* item = pool->Request(contents->transform());
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->activeInHierarchy());
  EXPECT_EQ(item->GetComponent<HitCounter>()->awakes, 1);

  auto* empty = GameObject::Create("Empty pool")->AddComponent<PoolObject>();
  world.Step();
  // A pool without a template cannot grow, so callers get null and the log gets an error naming
  // the pool.
  EXPECT_EQ(empty->Request(contents->transform()), nullptr);
  EXPECT_TRUE(world.log().Contains("Pool \"Empty pool\" has no prefab", LogSeverity::Error));
}
