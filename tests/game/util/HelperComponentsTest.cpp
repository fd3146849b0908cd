/*
 * Switches small helper components on and off and checks what that does to other objects.
 * HitCounter objects serve as targets: their counts show how often an ActionList entry built by
 * Call reached them, and their enabled state shows whether an event did its work. The fixture
 * registers the types first, then starts a world with one scene for each test. The last test needs
 * no world and asks the type registry whether the names used by authored data can be found.
 */
#include "tests/game/util/UtilFixtures.h"

#include "game/Shell/GameEvent.h"
#include "game/util/ControlGameObjectActive.h"
#include "game/util/DisableBehaviourOnEvent.h"
#include "game/util/GameObjectLifeTimeEvents.h"
#include "game/util/ProxyInvoke.h"

#include "engine/assets/ActionList.h"
#include "engine/assets/Asset.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <string>

using namespace fp;
using namespace fp::game;
using namespace fp::game::test;

namespace {

class ComponentsTest : public ::testing::Test {
protected:
  ComponentsTest() {
    RegisterTypes();
    world.AddScene("S");
    world.Start();
  }
  static ActionList::Entry Call(Object* target, const char* operation) {
    return {Ref<Object>(target), operation, {}, false};
  }
  // An active object that only exists to count calls.
  HitCounter* Counter(const char* name) { return world.Spawn<HitCounter>(name); }
  fp::test::TestWorld world;
};

}  // namespace

TEST_F(ComponentsTest, ControlGameObjectActiveAppliesItsListWhenDisabled) {
  GameObject* shown = GameObject::Create("Shown");
  shown->SetActive(false);
  GameObject* hidden = GameObject::Create("Hidden");
  GameObject* gone = GameObject::Create("Gone");
  auto* control = world.Spawn<ControlGameObjectActive>("Popup");
  control->m_EnableOnDisable = {{shown, true}, {hidden, false}, {gone, false}};
  Object::DestroyImmediate(gone);  // a destroyed target is skipped

  control->SetEnabled(false);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());

  // Deactivating its object counts as disabling it.
  shown->SetActive(false);
  hidden->SetActive(true);
  // Switched back on so that deactivating the object below is a real change from enabled to
  // disabled.
  control->SetEnabled(true);
  control->gameObject()->SetActive(false);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(ComponentsTest, LifeTimeEventsCallAwakeOnceAndEnableAndDisableEachTime) {
  HitCounter* awake = Counter("awake");
  HitCounter* enabled = Counter("enabled");
  HitCounter* disabled = Counter("disabled");
  GameObject* host = GameObject::Create("Host");
  host->SetActive(false);  // fill the lists before the first activation
  auto* events = host->AddComponent<GameObjectLifeTimeEvents>();
  events->awake.Add(Call(awake, "Hit"));
  events->onEnable.Add(Call(enabled, "Hit"));
  events->onDisable.Add(Call(disabled, "Hit"));

  host->SetActive(true);
  EXPECT_EQ(awake->hits, 1);
  EXPECT_EQ(enabled->hits, 1);
  EXPECT_EQ(disabled->hits, 0);
  host->SetActive(false);
  host->SetActive(true);
  events->SetEnabled(false);
  // The first activation gives one awake and one enable. The later off and on add a disable and an
  // enable, and disabling the component alone adds the second disable, so the counts end at 1, 2
  // and 2.
  EXPECT_EQ(awake->hits, 1);
  EXPECT_EQ(enabled->hits, 2);
  EXPECT_EQ(disabled->hits, 2);
}

TEST_F(ComponentsTest, ProxyInvokeRunsItsListThroughTheAuthoredName) {
  HitCounter* counter = Counter("counter");
  auto* proxy = world.Spawn<ProxyInvoke>("Proxy");
  proxy->events.Add(Call(counter, "Hit"));
  proxy->events.Add(Call(counter, "Hit"));
  ActionList button;
  // The target is the game object, not the component, so the call has to find the operation on one
  // of the object's components.
  button.Add(Call(proxy->gameObject(), "Inoke"));
  button.Invoke();
  // Two equal entries both run: the list does not merge duplicates.
  EXPECT_EQ(counter->hits, 2);
}

TEST_F(ComponentsTest, DisableBehaviourOnEventListensOnlyWhileEnabled) {
  auto* event = Asset::CreateInstance<GameEvent>();
  HitCounter* target = Counter("target");
  GameObject* host = GameObject::Create("Host");
  // Kept inactive until Event and Component are set, because enabling is the moment the component
  // subscribes.
  host->SetActive(false);
  auto* disabler = host->AddComponent<DisableBehaviourOnEvent>();
  disabler->Event = event;
  disabler->Component = target;
  host->SetActive(true);
  EXPECT_EQ(event->listenerCount(), 1u);

  event->Raise();
  EXPECT_FALSE(target->enabled());

  // Turned back on so that a listener left behind would show itself by disabling the target again.
  target->SetEnabled(true);
  disabler->SetEnabled(false);
  EXPECT_EQ(event->listenerCount(), 0u);
  event->Raise();
  EXPECT_TRUE(target->enabled());

  disabler->SetEnabled(true);
  // The event outlives the host, so destruction has to unsubscribe too; the raise below would
  // otherwise reach a destroyed component.
  Object::DestroyImmediate(host);
  EXPECT_EQ(event->listenerCount(), 0u);
  event->Raise();
  EXPECT_TRUE(target->enabled());
  // The test created this asset itself, so it also has to destroy it.
  Object::DestroyImmediate(event);
}

TEST(UtilTypesTest, ComponentsAreRegisteredWithTheirAuthoredFieldsAndOperations) {
  RegisterTypes();
  struct Expect {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> operations;
  };
  // The strings are lookup keys and must match the registered spelling letter for letter, as with
  // avaliable, CoroutinesMananger and Inoke.
  const Expect table[] = {
      {"PoolObject", {"count", "prefab", "avaliable", "container"}, {}},
      {"PoolInstance", {"pool"}, {"FreeInstance"}},
      {"PoolInstanceTimedDestructor", {"m_TimeOut", "m_DetachChildren"}, {}},
      {"CoroutinesMananger", {}, {}},
      {"DisableByTheRestOfTheSession", {"disableTag"}, {}},
      {"ControlGameObjectActive", {"m_EnableOnDisable"}, {}},
      {"GameObjectLifeTimeEvents", {"awake", "onEnable", "onDisable"}, {}},
      {"DisableBehaviourOnEvent", {"Event", "Component"}, {}},
      {"ProxyInvoke", {"events"}, {"Inoke"}},
  };
  for (const Expect& e : table) {
    const TypeDescriptor* d = TypeRegistry::Get().Find(e.type);
    ASSERT_TRUE(d) << e.type;
    // A type can be found by name and still have no factory to build it with, so both are checked.
    ASSERT_TRUE(d->info->create) << e.type;
    // Fields and operations use expectations rather than assertions, so one run lists each missing
    // name of a type.
    for (const char* f : e.fields) EXPECT_TRUE(d->FindField(f)) << e.type << "." << f;
    for (const char* o : e.operations) EXPECT_TRUE(d->FindOperation(o)) << e.type << "." << o;
  }
}
