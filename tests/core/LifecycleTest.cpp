/*
 * Pins down the order in which the engine calls its behaviours and how long objects live. Recorder
 * components write an entry such as "A.Update" to a shared journal, and the tests compare that
 * journal with the exact sequence expected after a load, a step or a shutdown. Other tests cover
 * component lookup, logging of exceptions, and Ref handles, which read as null once their object
 * is gone. Steps are taken by hand, so each journal holds just the frames a test asked for.
 */
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fp;
using fp::test::Journal;
using fp::test::Recorder;
using fp::test::EarlyRecorder;
using fp::test::LateRecorder;
using fp::test::TestWorld;

namespace {

using Calls = std::vector<std::string>;

// The journal is shared by all tests, so it is emptied before each one. The world is a member, so
// each test gets a new one, not yet started: scenes are added first, then Start is called.
class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { Journal().clear(); }
  TestWorld world;
};

// No per-frame overrides: must never be put in the Update list.
class Quiet : public Behaviour {
  FP_OBJECT(Quiet, Behaviour)
};

// Fails in each Update, for the tests on isolating and counting exceptions.
class Thrower : public Behaviour {
  FP_OBJECT(Thrower, Behaviour)
protected:
  void Update() override { throw std::runtime_error("boom"); }
};

// Not derived from Object, so it has no type information of its own and lookups by it must cast.
struct IClickHandler {
  virtual ~IClickHandler() = default;
  virtual void OnClick() = 0;
};
class Clickable : public Behaviour, public IClickHandler {
  FP_OBJECT(Clickable, Behaviour)
public:
  int clicks = 0;
  void OnClick() override { ++clicks; }
};

// Derives from Object directly and is made straight in the registry. No game object owns it, so
// nothing destroys it along with a scene.
class Orphan : public Object {
  FP_OBJECT(Orphan, Object)
};

// Derives from a component type without declaring its own type: it shares Quiet's
// TypeInfo, so only a real cast can tell the two apart.
class QuietVariant : public Quiet {};

}  // namespace

// GetComponent matches a component by its type chain, bases included, and never
// takes a base for a subclass that has no type of its own.
TEST_F(LifecycleTest, GetComponentMatchesByTypeBasesIncluded) {
  GameObject* go = GameObject::Create("Mixed");
  Quiet* quiet = go->AddComponent<Quiet>();
  Clickable* click = go->AddComponent<Clickable>();
  EXPECT_EQ(go->GetComponent<Quiet>(), quiet);
  EXPECT_EQ(go->GetComponent<Clickable>(), click);
  EXPECT_EQ(go->GetComponent<IClickHandler>(), click);  // an interface: by cast
  EXPECT_EQ(go->GetComponent<QuietVariant>(), nullptr);
  // Counts Quiet and Clickable but not the transform, which is no Behaviour.
  EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
  EXPECT_EQ(go->GetComponent<Thrower>(), nullptr);
  QuietVariant* variant = go->AddComponent<QuietVariant>();
  EXPECT_EQ(go->GetComponent<QuietVariant>(), variant);
  // The variant counts as a Quiet here, while the lookup for the variant above must not return the
  // plain Quiet.
  EXPECT_EQ(go->GetComponents<Quiet>().size(), 2u);
}

// Objects are made in the order A, B, C but must run as C, A, B, so creation order cannot pass for
// execution order.
TEST_F(LifecycleTest, SceneLoadOrdersEveryPhaseByExecutionOrder) {
  world.AddScene("Level", [](Scene) {
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject::Create("B")->AddComponent<LateRecorder>();
    GameObject::Create("C")->AddComponent<EarlyRecorder>();
  });
  ASSERT_TRUE(world.Start());
  // Awake and OnEnable come as a pair for each object. Start, the updates and the shutdown calls
  // below instead finish one phase for all objects before the next begins.
  EXPECT_EQ(Journal(), (Calls{"C.Awake", "C.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  Journal().clear();
  world.Step();
  EXPECT_EQ(Journal(), (Calls{"C.Start", "A.Start", "B.Start", "C.Update", "A.Update", "B.Update", "C.LateUpdate",
                              "A.LateUpdate", "B.LateUpdate"}));
  Journal().clear();
  world.engine().Shutdown();
  EXPECT_EQ(Journal(), (Calls{"C.Quit", "A.Quit", "B.Quit", "C.OnDisable", "A.OnDisable", "B.OnDisable",
                              "C.OnDestroy", "A.OnDestroy", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndEnabledDuringUpdateJoinOnTheNextFrame) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  Recorder* spawner = world.Spawn<Recorder>("Spawner");
  Recorder* sleeper = GameObject::Create("Sleeper")->AddComponent<Recorder>();
  // Disabled after Awake and OnEnable but before its first frame, so its Start is still owed when
  // it is enabled again.
  sleeper->SetEnabled(false);
  world.Step();
  spawner->onUpdate = [sleeper](Recorder& self) {
    self.onUpdate = nullptr;
    GameObject::Create("Child")->AddComponent<Recorder>();
    sleeper->SetEnabled(true);
  };
  Journal().clear();
  world.Step();
  // Awake/OnEnable at once; no Start, Update or LateUpdate in the frame that made them.
  EXPECT_EQ(Journal(), (Calls{"Spawner.Update", "Child.Awake", "Child.OnEnable", "Sleeper.OnEnable",
                              "Spawner.LateUpdate"}));
  Journal().clear();
  world.Step();
  // Sleeper was enabled after Child was made, yet it runs first: with equal execution order, the
  // older component leads.
  EXPECT_EQ(Journal(), (Calls{"Sleeper.Start", "Child.Start", "Spawner.Update", "Sleeper.Update", "Child.Update",
                              "Spawner.LateUpdate", "Sleeper.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationOnly) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  GameObject* go = GameObject::Create("X");
  // Deactivated before the component is added, so not even Awake runs until the first activation.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->recordFrames = false;
  world.Step();
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  world.Step();
  // Switching off and on again repeats only OnDisable and OnEnable; Awake and Start are not called
  // a second time.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Journal(), (Calls{"X.Awake", "X.OnEnable", "X.Start", "X.OnDisable", "X.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndReparentingFollowsActivity) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("K");
  child->AddComponent<Recorder>()->recordFrames = false;
  child->transform()->SetParent(parent->transform());
  // The child keeps its own active flag and is inactive only through its parent. That is why
  // moving it out below enables it again without a SetActive call.
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform()->SetParent(nullptr);  // out from under the inactive parent
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(Journal(), (Calls{"K.Awake", "K.OnEnable", "K.OnDisable", "K.OnEnable"}));
}

TEST_F(LifecycleTest, OnlyTypesThatOverrideUpdateAreTicked) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  world.Spawn<Quiet>();
  world.Spawn<Recorder>();
  world.Step();
  // Both components are registered with the lifecycle, but only the one that overrides Update is
  // listed for that phase. The callbacks mask of each type, checked below, shows the same
  // difference.
  EXPECT_EQ(world.engine().lifecycle().count(Phase::Update), 1u);
  EXPECT_EQ(world.engine().lifecycle().count(Phase::All), 2u);
  EXPECT_EQ(Quiet::StaticType().callbacks, 0u);
  EXPECT_EQ(Recorder::StaticType().callbacks, kCallsUpdate | kCallsLateUpdate);
  EXPECT_EQ(EarlyRecorder::StaticType().executionOrder, -150);
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedAndTheOthersStillRun) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  world.Spawn<Recorder>("Before");
  world.Spawn<Thrower>("Bad");
  world.Spawn<Recorder>("After");
  // This first frame takes the Start calls out of the way, so the journal of the second holds
  // updates only. It is also the frame whose exception is logged in full; the log is not cleared,
  // so the check at the end still finds it.
  world.Step();
  Journal().clear();
  world.Step();
  EXPECT_EQ(Journal(), (Calls{"Before.Update", "After.Update", "Before.LateUpdate", "After.LateUpdate"}));
  EXPECT_TRUE(world.log().Contains("Exception in Thrower.Update on \"Bad\": boom", LogSeverity::Error));
}

// A fault that repeats every frame is told once, then with its count at 10,
// 100, 1000 ...; another object's fault is its own.
TEST_F(LifecycleTest, AnExceptionRepeatedEveryFrameIsLoggedOnceThenCounted) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  world.Spawn<Thrower>("Bad");
  // 3500 frames pass 1, 10, 100 and 1000 but stop short of 10,000, so exactly four lines are due.
  world.Step(3500);
  std::vector<std::string> lines;
  for (const auto& r : world.log().records())
    if (r.text.find("Thrower.Update") != std::string::npos) lines.push_back(r.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[ERROR] [ENGINE] Exception in Thrower.Update on \"Bad\": boom",
                       "[ERROR] [ENGINE] Exception in Thrower.Update on \"Bad\" repeated 10 times: boom",
                       "[ERROR] [ENGINE] Exception in Thrower.Update on \"Bad\" repeated 100 times: boom",
                       "[ERROR] [ENGINE] Exception in Thrower.Update on \"Bad\" repeated 1000 times: boom",
                   }));
  world.log().Clear();
  world.Spawn<Thrower>("Worse");
  // For "Bad" this is failure 3501, which is no power of ten and stays out of the log, while the
  // first failure of "Worse" is written at once.
  world.Step();
  EXPECT_TRUE(world.log().Contains("Exception in Thrower.Update on \"Worse\": boom", LogSeverity::Error));
  EXPECT_FALSE(world.log().Contains("\"Bad\"")) << "still counted, not logged";
}

TEST_F(LifecycleTest, RefReadsNullAfterDeferredDestroyAndAfterSceneUnload) {
  world.AddScene("Level", [](Scene) { GameObject::Create("InScene")->AddComponent<Quiet>(); });
  world.AddScene("Other");
  ASSERT_TRUE(world.Start());
  Ref<Quiet> inScene = FindObjectOfType<Quiet>();
  ASSERT_TRUE(inScene);

  Recorder* r = world.Spawn<Recorder>("Doomed");
  Ref<Recorder> ref = r;
  Ref<GameObject> goRef = r->gameObject();
  r->onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    // Destroy only marks the object. It still gets LateUpdate in this frame, and OnDisable and
    // OnDestroy follow when the frame ends.
    Object::Destroy(self.gameObject());
  };
  Journal().clear();
  world.Step();
  EXPECT_FALSE(ref);  // destroyed at the end of that frame
  EXPECT_FALSE(goRef);
  EXPECT_EQ(Journal(), (Calls{"Doomed.Start", "Doomed.Update", "Doomed.LateUpdate", "Doomed.OnDisable",
                              "Doomed.OnDestroy"}));

  // Using an empty Ref throws an exception that can be caught, instead of reading freed memory.
  EXPECT_THROW((void)ref->name(), NullReferenceError);
  // A single load unloads the current scene along with its objects, so the handle taken from it
  // turns null without any Destroy call.
  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  EXPECT_FALSE(inScene);
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  GameObject* go = GameObject::Create("G");
  auto* a = go->AddComponent<Recorder>();
  auto* q = go->AddComponent<Quiet>();
  Ref<Quiet> qRef = q;
  Object::Destroy(q);
  EXPECT_TRUE(qRef);  // still there until the frame ends
  world.Step();
  EXPECT_FALSE(qRef);
  EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);

  Ref<Recorder> aRef = a;
  // Takes effect before the call returns and takes the components along, unlike the Destroy above,
  // which waits for the end of the frame.
  Object::DestroyImmediate(go);
  EXPECT_FALSE(aRef);
  Object::DestroyImmediate(go->transform());  // stale pointer: ignored, no crash
}

TEST_F(LifecycleTest, ApplicationNotificationsReachLiveBehavioursOnce) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  world.Spawn<Recorder>("A")->recordFrames = false;
  // Disabled, so it must be missing from the journal although its object is active.
  world.Spawn<Recorder>("B")->SetEnabled(false);
  Journal().clear();
  Application::NotifyPause(true);
  Application::NotifyPause(true);  // unchanged: not repeated
  Application::NotifyFocus(false);
  EXPECT_EQ(Journal(), (Calls{"A.Pause(true)", "A.Focus(false)"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSingleLoads) {
  world.AddScene("One");
  world.AddScene("Two");
  ASSERT_TRUE(world.Start());
  GameObject* keep = GameObject::Create("Keep");
  GameObject* child = GameObject::Create("KeepChild");
  child->transform()->SetParent(keep->transform());
  Object::DontDestroyOnLoad(keep);
  // The child survives the load all the same, because its parent takes it along.
  Object::DontDestroyOnLoad(child);  // not a root: refused with a warning
  Ref<GameObject> dropped = GameObject::Create("Dropped");
  Ref<GameObject> kept = keep, keptChild = child;
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  EXPECT_FALSE(dropped);
  // Keeping an object means moving it to the persistent scene, which a single load does not
  // unload.
  EXPECT_EQ(kept->scene(), world.engine().scenes().persistentScene());
  EXPECT_TRUE(world.log().Contains("DontDestroyOnLoad only works for root game objects", LogSeverity::Warning));
}

TEST_F(LifecycleTest, LookupsByTypeInterfaceTagAndLayer) {
  world.AddScene("Level");
  ASSERT_TRUE(world.Start());
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Button");
  child->transform()->SetParent(root->transform());
  child->SetTag("Input Filter");
  auto* c = child->AddComponent<Clickable>();

  IClickHandler* h = root->GetComponentInChildren<IClickHandler>();
  ASSERT_EQ(h, c);
  // A Ref can hold an interface too, although the interface is not an Object itself.
  Ref<IClickHandler> ref = h;
  ref->OnClick();
  EXPECT_EQ(c->clicks, 1);
  EXPECT_EQ(child->GetComponentInParent<Clickable>(), c);
  EXPECT_EQ(GameObject::FindWithTag("Input Filter"), child);
  EXPECT_EQ(root->transform()->Find("Button"), child->transform());
  EXPECT_EQ(FindObjectsOfType<Clickable>().size(), 1u);

  // Lookups skip inactive objects unless the caller asks for them with true. The search by tag
  // skips them as well.
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<IClickHandler>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<IClickHandler>(true), c);
  EXPECT_EQ(GameObject::FindWithTag("Input Filter"), nullptr);

  child->SetLayer(31);
  // Refused with an error, so the layer stays at 31, the highest valid value.
  child->SetLayer(32);
  EXPECT_EQ(child->layer(), 31);
  EXPECT_TRUE(world.log().Contains("outside 0..31", LogSeverity::Error));
}

TEST(Registry, StaleHandlesNeverResolveAcrossContextsAndLeaksAreReported) {
  // Declared outside the block so that it outlives the world its object came from.
  Ref<Orphan> fromFirst;
  {
    TestWorld first;
    fromFirst = first.engine().registry().Create<Orphan>();
    EXPECT_TRUE(fromFirst);
    // Shut down by hand, because the log has to be read while the world still exists.
    first.engine().Shutdown();
    EXPECT_TRUE(first.log().Contains("1 object of type Orphan leaked at shutdown", LogSeverity::Warning));
  }
  TestWorld second;
  Orphan* fresh = second.engine().registry().Create<Orphan>();
  EXPECT_EQ(fresh->id().index, fromFirst.id().index);  // the slot is reused...
  EXPECT_FALSE(fromFirst);                             // ...but the old handle stays null
  // Destroyed here so that the second world does not end with a leaked object.
  Object::DestroyImmediate(fresh);
}

#ifdef FLAGPEAK_THREAD_CHECKS
// Handles belong to the main thread; a worker resolving one stops the program
// at the cause instead of reading slots that are moving under it.
TEST(RegistryDeathTest, AHandleResolvedOffTheMainThreadStopsTheProgram) {
  // In this style GoogleTest runs the statement in a freshly started copy of the test program,
  // which suits a test that creates threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TestWorld world;
  Ref<Orphan> handle = world.engine().registry().Create<Orphan>();
  EXPECT_TRUE(handle);  // on its own thread: fine
  EXPECT_DEATH(std::thread([&] { (void)handle.get(); }).join(), "resolved off the main thread");
  // Only the child process died, so in this one the handle still resolves and the object can be
  // cleaned up.
  Object::DestroyImmediate(handle.get());
}
#endif
