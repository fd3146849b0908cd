/*
 * Tests the helpers for object hierarchies: resizing and clearing child lists, sibling moves,
 * ancestry and name lookups, layers, creation under a parent and putting a stored transform back,
 * plus the edge midpoints of rectangles. HierarchyTest registers the types and starts a one-scene
 * world for each of its tests, which then build small trees in it. The layout rebuild hook is
 * static, so the test that sets it must clear it before it ends.
 */
#include "tests/game/util/UtilFixtures.h"

#include "game/util/CreateGameObjectUtil.h"
#include "game/util/GameObjectLayer.h"
#include "game/util/RectExtensions.h"
#include "game/util/StoreTransform.h"
#include "game/util/TransformsExtensions.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fp;
using namespace fp::game;
using namespace fp::game::test;

namespace {

class HierarchyTest : public ::testing::Test {
protected:
  HierarchyTest() {
    RegisterTypes();
    world.AddScene("S");
    world.Start();
  }
  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    // False keeps the local values: under a list at x = 100 the child stays at local 0 instead of
    // getting local -100 to hold its world place.
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // A list at x = 100 with children "A" (at local (1, 2, 0)), "B", "C".
  GameObject* ListOfThree() {
    GameObject* list = GameObject::Create("List");
    list->transform()->SetPosition({100, 0, 0});
    Child(list, "A")->transform()->SetLocalPosition({1, 2, 0});
    Child(list, "B");
    Child(list, "C");
    return list;
  }
  // Gives the names in sibling order, so one comparison checks both which children are left and
  // how they are ordered.
  static std::vector<std::string> Names(Transform* t) {
    std::vector<std::string> out;
    for (Transform* c : t->children()) out.push_back(c->gameObject()->name());
    return out;
  }
  fp::test::TestWorld world;
};

// A plain function cannot capture, so the hook reports through these globals. They keep their
// values between tests, so a test must zero the counter before it counts.
int g_rebuilds = 0;
Transform* g_rebuilt = nullptr;
void CountRebuild(Transform* t) {
  ++g_rebuilds;
  g_rebuilt = t;
}

}  // namespace

TEST_F(HierarchyTest, ResizeChildCountClonesTheFirstChildOrDestroysFromTheFront) {
  g_rebuilds = 0;
  TransformsExtensions::layoutRebuilder = &CountRebuild;

  Transform* grow = ListOfThree()->transform();
  TransformsExtensions::ResizeChildCount(grow, 5);
  // The two missing children are both copies of child 0, added at the end; copying the last child
  // would give names built on "C".
  EXPECT_EQ(Names(grow), (std::vector<std::string>{"A", "B", "C", "A(Clone)", "A(Clone)"}));
  EXPECT_EQ(grow->GetChild(4)->localPosition(), Vector3(1, 2, 0));  // local values kept
  EXPECT_EQ(g_rebuilds, 1);
  EXPECT_EQ(g_rebuilt, grow);

  Transform* shrink = ListOfThree()->transform();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> a(shrink->GetChild(0)->gameObject()), b(shrink->GetChild(1)->gameObject());
  TransformsExtensions::ResizeChildCount(shrink, 1);
  // Going from three to one removes A and B, so the last child survives, not the first.
  EXPECT_EQ(Names(shrink), std::vector<std::string>{"C"});
  EXPECT_FALSE(a);  // at once
  EXPECT_FALSE(b);

  Transform* clear = ListOfThree()->transform();
  TransformsExtensions::ResizeChildCount(clear, 0);
  EXPECT_EQ(clear->childCount(), 0);
  TransformsExtensions::ResizeChildCount(clear, 3);  // nothing left to clone
  EXPECT_EQ(clear->childCount(), 0);
  // Four resizes but three rebuilds, which fits the last call, with nothing to clone, not asking
  // for one.
  EXPECT_EQ(g_rebuilds, 3);

  TransformsExtensions::layoutRebuilder = nullptr;
}

TEST_F(HierarchyTest, RemoveAllChildrenAndSiblingMoves) {
  Transform* list = ListOfThree()->transform();
  Transform* b = list->GetChild(1);
  // MoveBack goes one place towards index 0 and MoveFront one place towards the end, so B travels
  // 1 to 0, then 0 to 1 to 2; at either end a further call changes nothing.
  TransformsExtensions::MoveBack(b);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "A", "C"}));
  TransformsExtensions::MoveBack(b);  // already first
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  TransformsExtensions::MoveFront(b);
  TransformsExtensions::MoveFront(b);
  TransformsExtensions::MoveFront(b);  // already last
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "C", "B"}));

  Ref<Transform> first(list->GetChild(0));
  TransformsExtensions::RemoveAllChildren(list);
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_FALSE(first);
}

TEST_F(HierarchyTest, IsChildMeansAProperAncestorAndFindChildSeesInactiveDirectChildren) {
  GameObject* a = GameObject::Create("a");
  GameObject* child = Child(a, "child");
  GameObject* grandchild = Child(child, "grandchild");
  GameObject* other = GameObject::Create("other");
  // One row per relation: self is the supposed ancestor, target the supposed descendant. An object
  // is not its own child, and null on either side gives false.
  struct Case {
    Transform* self;
    GameObject* target;
    bool expected;
  };
  const Case cases[] = {
      {a->transform(), a, false},          {a->transform(), child, true},  {a->transform(), grandchild, true},
      {child->transform(), a, false},      {a->transform(), other, false}, {nullptr, child, false},
      {a->transform(), nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TransformsExtensions::IsChild(c.self, c.target), c.expected)
        << (c.self ? c.self->gameObject()->name() : "null") << " / " << (c.target ? c.target->name() : "null");
    // The Transform overload must agree with the GameObject one; a null target has no transform to
    // ask for.
    if (c.target) {
      EXPECT_EQ(TransformsExtensions::IsChild(c.self, c.target->transform()), c.expected);
    }
  }

  // Deactivated first, so that a lookup limited to active children would fail.
  child->SetActive(false);
  EXPECT_EQ(TransformsExtensions::FindChildEvenyDisabled(a->transform(), "child"), child->transform());
  EXPECT_EQ(TransformsExtensions::FindChildEvenyDisabled(a->transform(), "grandchild"), nullptr);  // direct only
  EXPECT_EQ(TransformsExtensions::FindChildEvenyDisabled(a->transform(), "Child"), nullptr);       // exact name
}

TEST_F(HierarchyTest, SetLayerReachesEveryDescendantOnlyWhenRecursive) {
  GameObject* root = GameObject::Create("root");
  GameObject* left = Child(root, "left");
  GameObject* right = Child(root, "right");
  GameObject* deep = Child(Child(left, "mid"), "deep");
  // Turned off so that the recursive call has to pass through an inactive object to reach the one
  // below it.
  right->SetActive(false);
  GameObject* underInactive = Child(right, "under inactive");

  GameObjectLayer::SetLayer(root, 8, false);
  EXPECT_EQ(root->layer(), 8);
  EXPECT_EQ(left->layer(), 0);

  GameObjectLayer::SetLayer(root, 9, true);
  for (GameObject* go : {root, left, right, deep, underInactive}) EXPECT_EQ(go->layer(), 9) << go->name();

  // 32 is refused before anything changes: the objects keep layer 9, and one error is logged for
  // the whole call, not one per object.
  GameObjectLayer::SetLayer(root, 32, true);
  for (GameObject* go : {root, left, deep}) EXPECT_EQ(go->layer(), 9);
  EXPECT_EQ(world.log().ErrorCount(), 1);
}

TEST_F(HierarchyTest, CreateAttachesUnderTheParentWithTheStaticFlag) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({5, 0, 0});
  parent->SetStatic(true);
  GameObject* made = CreateGameObjectUtil::Create("Made", parent->transform(), true);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name(), "Made");
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_EQ(made->transform()->localPosition(), Vector3(0));
  // Local zero under a parent at x = 5 is world x = 5.
  EXPECT_EQ(made->transform()->position(), Vector3(5, 0, 0));
  EXPECT_TRUE(made->isStatic());
  // The flag is the call's, not inherited from a static parent.
  EXPECT_FALSE(CreateGameObjectUtil::Create("Loose", parent->transform(), false)->isStatic());

  GameObject* root = CreateGameObjectUtil::Create("Root");
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_TRUE(root->activeInHierarchy());
  EXPECT_FALSE(root->isStatic());
}

TEST_F(HierarchyTest, StoreTransformPutsAnObjectBack) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({0, 3, 0});
  GameObject* item = Child(parent, "Item");
  // Under a parent at y = 3, world (1, 2, 3) is local (1, -1, 3), so mixing up the two spaces on
  // restoring would show.
  item->transform()->SetPosition({1, 2, 3});
  item->transform()->SetLocalScale({2, 2, 2});
  StoreTransform stored(item->transform());

  // Changes the parent, position and scale after the snapshot, so ApplyTo has to bring back each
  // of them.
  item->transform()->SetParent(nullptr, true);
  item->transform()->SetPosition({9, 9, 9});
  item->transform()->SetLocalScale({1, 1, 1});
  stored.ApplyTo(item->transform());
  EXPECT_EQ(item->transform()->parent(), parent->transform());
  // Going through the parent's transform may round, hence the tolerance.
  EXPECT_NEAR(glm::distance(item->transform()->position(), Vector3(1, 2, 3)), 0, 1e-5);
  EXPECT_EQ(item->transform()->localScale(), Vector3(2));
}

TEST(RectExtensionsTest, EdgeMidpointsInScreenCoordinatesWithYDown) {
  // The values are x, y, width and height, so the far edges are 10 + 30 = 40 and 20 + 40 = 60.
  const Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.xMax(), 40);
  EXPECT_EQ(r.yMax(), 60);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  // With y growing downwards, the top edge is the smaller y, 20, and the bottom edge is 60.
  EXPECT_EQ(RectExtensions::GetTopCenter(r), Vector2(25, 20));
  EXPECT_EQ(RectExtensions::GetBottomCenter(r), Vector2(25, 60));
  EXPECT_EQ(RectExtensions::GetLeftCenter(r), Vector2(10, 40));
  EXPECT_EQ(RectExtensions::GetRightCenter(r), Vector2(40, 40));
  // Radius gives the longer side in full, not half of it: the larger of 30 and 40 here, and 50 for
  // the flat one below.
  EXPECT_EQ(RectExtensions::Radius(r), 40);
  EXPECT_EQ(RectExtensions::Radius(Rect{0, 0, 50, 5}), 50);
}
