// The level-play bases: cached component access and the camera look-up, safe
// destruction, the state machine's notification, the run-time hooks, the
// persistent identifier, the tag look-up among children and path lengths.
#include "engine/animation/Animator.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/ComplexBehaviour.h"
#include "game/level/GameObjectWithTag.h"
#include "game/level/IdentifiableBehaviour.h"
#include "game/level/NavMeshPathExtensions.h"
#include "game/level/SimpleBehaviour.h"
#include "game/level/StateMachineBehaviour.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace fp::game {
namespace {

// Forwards to GetOrAddComponent and isPrefab so that a test can call both from outside the class.
class Probe : public SimpleBehaviour {
  FP_OBJECT(Probe, SimpleBehaviour)
public:
  template <class T>
  T* GetOrAdd(fp::GameObject* go) {
    return GetOrAddComponent<T>(go);
  }
  bool prefab() const { return isPrefab(); }
};

enum class PlateauState { Idle, Wait, Moving };

// Records, for each notification, the two arguments and what State() and PreviousState() return at
// that moment. This shows whether the fields were already updated when the hook ran.
class Plateau : public StateMachineBehaviour<PlateauState> {
  FP_OBJECT(Plateau, StateMachineBehaviour<PlateauState>)
public:
  void Set(PlateauState s) { SetState(s); }
  struct Call {
    // All four share one type and are filled by position in OnStateChanged, so a changed order
    // here would mix them up without a compile error.
    PlateauState current, next, stateSeen, previousSeen;
  };
  std::vector<Call> calls;

protected:
  void OnStateChanged(PlateauState current, PlateauState next) override {
    calls.push_back({current, next, State(), PreviousState()});
  }
};

// Each hook appends its own name. The editor hooks use distinct names, so a stray editor call
// would show up in the recorded sequence.
class Recorder : public ComplexBehaviour {
  FP_OBJECT(Recorder, ComplexBehaviour)
public:
  std::vector<std::string> calls;

protected:
  void AwakeRuntime() override { calls.push_back("Awake"); }
  void StartRuntime() override { calls.push_back("Start"); }
  void OnEnableRuntime() override { calls.push_back("OnEnable"); }
  void OnDisableRuntime() override { calls.push_back("OnDisable"); }
  void UpdateRuntime() override { calls.push_back("Update"); }
  void LateUpdateRuntime() override { calls.push_back("LateUpdate"); }
  void AwakeEditor() override { calls.push_back("AwakeEditor"); }
  void StartEditor() override { calls.push_back("StartEditor"); }
  void OnEnableEditor() override { calls.push_back("OnEnableEditor"); }
  void OnDisableEditor() override { calls.push_back("OnDisableEditor"); }
  void UpdateEditor() override { calls.push_back("UpdateEditor"); }
  void LateUpdateEditor() override { calls.push_back("LateUpdateEditor"); }
};

class Identified : public IdentifiableBehaviour {
  FP_OBJECT(Identified, IdentifiableBehaviour)
};

// Has no behaviour of its own; the tests only look it up by type.
class Marker : public fp::Behaviour {
  FP_OBJECT(Marker, fp::Behaviour)
};

class BehaviourBases : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so every test body begins with its own started
  // "Level" scene and shares no objects with the others.
  BehaviourBases() {
    world.AddScene("Level");
    world.Start("Level");
  }

  // The tag is set before the component is added, so a main camera never exists untagged. The
  // scene must already be running, as the object is created in it.
  fp::Camera* MakeCamera(const std::string& name, bool main) {
    fp::GameObject* go = fp::GameObject::Create(name);
    if (main) go->SetTag("MainCamera");
    return go->AddComponent<fp::Camera>();
  }

  fp::test::TestWorld world;
};

TEST_F(BehaviourBases, CameraIsTheMainOneAndADisabledCacheIsDroppedForAnotherOrNone) {
  Probe* probe = world.Spawn<Probe>("Probe");
  EXPECT_EQ(probe->camera(), nullptr);

  fp::Camera* other = MakeCamera("Other", false);
  fp::Camera* main = MakeCamera("Main", true);
  world.Step();
  // No camera on the probe's own object: the main camera wins over the first found.
  EXPECT_EQ(probe->camera(), main);

  // The cached camera is now disabled and no enabled main camera remains, so the look-up falls
  // through to the other one.
  main->SetEnabled(false);
  EXPECT_EQ(probe->camera(), other);
  // This time the component stays enabled and only its object is inactive, which must also make
  // the cached camera unusable.
  other->gameObject()->SetActive(false);
  EXPECT_EQ(probe->camera(), nullptr);

  // The previous look-up returned null. Finding the main camera again shows that a null result is
  // not kept.
  main->SetEnabled(true);
  EXPECT_EQ(probe->camera(), main);
  // A camera on the component's own object comes before the main camera, once
  // the cached one is no longer usable.
  fp::Camera* own = probe->gameObject()->AddComponent<fp::Camera>();
  EXPECT_EQ(probe->FindCamera(), main) << "the cached camera is still usable";
  main->SetEnabled(false);
  EXPECT_EQ(probe->camera(), own);
}

TEST_F(BehaviourBases, CachedComponentsAreFetchedAgainOnceDestroyed) {
  Probe* probe = world.Spawn<Probe>("Probe");
  fp::GameObject* go = probe->gameObject();
  EXPECT_EQ(probe->transform(), go->transform());
  // These three look-ups run before the components exist. The same getters must find them once
  // added below, so an early miss must not stick.
  EXPECT_EQ(probe->rigidbody(), nullptr);
  EXPECT_EQ(probe->collider(), nullptr);
  EXPECT_EQ(probe->animator(), nullptr);

  auto* body = go->AddComponent<fp::Rigidbody>();
  auto* box = go->AddComponent<fp::BoxCollider>();
  auto* anim = go->AddComponent<fp::Animator>();
  EXPECT_EQ(probe->rigidbody(), body);
  EXPECT_EQ(probe->collider(), box);
  EXPECT_EQ(probe->animator(), anim);

  // Destroyed at once rather than at the frame end, so the old collider is gone before its
  // replacement is added and looked up without a step between.
  fp::Object::DestroyImmediate(box);
  auto* box2 = go->AddComponent<fp::BoxCollider>();
  EXPECT_EQ(probe->collider(), box2);

  // GetOrAddComponent adds once.
  fp::GameObject* target = fp::GameObject::Create("Target");
  // The target is a different object from the probe's own, so the component must land on the
  // object passed in.
  Marker* m = probe->GetOrAdd<Marker>(target);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(probe->GetOrAdd<Marker>(target), m);
  EXPECT_EQ(target->GetComponents<Marker>().size(), 1u);
  EXPECT_FALSE(probe->prefab());
}

TEST_F(BehaviourBases, DestroyWhilePlayingWaitsForTheFrameEnd) {
  fp::GameObject* go = fp::GameObject::Create("Doomed");
  // The reference tests false once its object is destroyed. The raw pointer gives no such sign and
  // must not be used after the step below.
  fp::Ref<fp::GameObject> ref(go);
  SimpleBehaviour::Destroy(go);
  EXPECT_TRUE(ref) << "still present until the frame ends";
  EXPECT_TRUE(go->isDestroyPending());
  world.Step();
  EXPECT_FALSE(ref);
  SimpleBehaviour::Destroy(nullptr);  // nothing to do
}

TEST_F(BehaviourBases, StateChangesNotifyOnceBothFieldsHoldTheirNewValues) {
  Plateau* p = world.Spawn<Plateau>("Elevator");
  EXPECT_EQ(p->State(), PlateauState::Idle);
  EXPECT_EQ(p->PreviousState(), PlateauState::Idle);

  // Setting the state it already has is no change, so no notification is recorded.
  p->Set(PlateauState::Idle);
  EXPECT_TRUE(p->calls.empty());

  // From Idle to Wait the hook receives (Idle, Wait) and already reads State() as Wait and
  // PreviousState() as Idle.
  p->Set(PlateauState::Wait);
  ASSERT_EQ(p->calls.size(), 1u);
  EXPECT_EQ(p->calls[0].current, PlateauState::Idle);
  EXPECT_EQ(p->calls[0].next, PlateauState::Wait);
  EXPECT_EQ(p->calls[0].stateSeen, PlateauState::Wait);
  EXPECT_EQ(p->calls[0].previousSeen, PlateauState::Idle);

  // The previous state follows one step behind: after Idle, Wait, Moving it is Wait, not the
  // initial Idle.
  p->Set(PlateauState::Moving);
  EXPECT_EQ(p->PreviousState(), PlateauState::Wait);
  EXPECT_EQ(p->calls.size(), 2u);
}

TEST_F(BehaviourBases, ComplexBehaviourCallsOnlyTheRunTimeHooksInLifecycleOrder) {
  Recorder* r = world.Spawn<Recorder>("Recorder");
  world.Step();
  r->gameObject()->SetActive(false);
  // Comparing the whole list also catches repeated hooks and editor hooks. OnDisable is expected
  // without another step, since deactivation calls it directly.
  EXPECT_EQ(r->calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

TEST_F(BehaviourBases, AnEmptyGuidIsFilledWhenPlayingAndAnAuthoredOneIsKept) {
  Identified* fresh = world.Spawn<Identified>("Fresh");
  // A copy, kept to compare with the other object's new identifier further down.
  const std::string guid = fresh->Guid();
  ASSERT_EQ(guid.size(), 32u);
  EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;

  fp::GameObject* go = fp::GameObject::Create("Authored");
  // Inactive while the component is added, so it does not wake until m_Guid is set. Waking with an
  // empty field would generate an identifier instead of keeping the authored one.
  go->SetActive(false);
  auto* authored = go->AddComponent<Identified>();
  authored->m_Guid = "0123456789abcdef0123456789abcdef";
  go->SetActive(true);
  EXPECT_EQ(authored->Guid(), "0123456789abcdef0123456789abcdef");

  // An explicit request replaces even an identifier that is already filled in.
  authored->AssingNewGuid();
  EXPECT_NE(authored->Guid(), "0123456789abcdef0123456789abcdef");
  EXPECT_NE(authored->Guid(), guid);
  EXPECT_NE(IdentifiableBehaviour::CreateGuid(), IdentifiableBehaviour::CreateGuid());
  // Only an object template saves an empty identifier; a scene object keeps its own.
  const std::string kept = authored->Guid();
  authored->OnBeforeSerialize();
  EXPECT_EQ(authored->Guid(), kept);
}

TEST_F(BehaviourBases, TagLookUpStopsAtTheFirstTaggedDirectChild) {
  fp::GameObject* parent = fp::GameObject::Create("Hud");
  // Builds one child with the given tag, with or without a Marker, so each case can vary tag and
  // component separately. New children follow the earlier ones in sibling order.
  auto child = [&](const std::string& name, const std::string& tag, bool marker, fp::Transform* under) {
    fp::GameObject* c = fp::GameObject::CreateChild(name, under);
    c->SetTag(tag);
    if (marker) c->AddComponent<Marker>();
    return c;
  };
  // Carries the component but not the wanted tag, so the component alone must not count as a
  // match.
  fp::GameObject* plain = child("Plain", "Untagged", true, parent->transform());
  child("Grand", "Filter", true, plain->transform());  // deeper: never looked at
  EXPECT_EQ(GameObjectWithTag::FindComponentInChildWithTag<Marker>(parent, "Filter"), nullptr);

  child("First", "Filter", false, parent->transform());
  fp::GameObject* second = child("Second", "Filter", true, parent->transform());
  EXPECT_EQ(GameObjectWithTag::FindComponentInChildWithTag<Marker>(parent, "Filter"), nullptr)
      << "the first tagged child lacks it: the search ends there";
  EXPECT_EQ(GameObjectWithTag::FindComponentInChildWithTag<Marker>(parent, "Missing"), nullptr);

  // Moves Second ahead of First, so the same call now meets the tagged child that has a Marker.
  // Sibling order decides, not creation order.
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(GameObjectWithTag::FindComponentInChildWithTag<Marker>(parent, "Filter"),
            second->GetComponent<Marker>());
}

TEST_F(BehaviourBases, PathLengthSumsTheCornerDistances) {
  // The segments are 3 along x and 4 along z, so the sum is 7, whereas the straight line between
  // the ends would be 5.
  EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetPathTotalLength(std::vector<fp::Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}),
                  7.0f);
  // One corner or none makes no segment, so the length is 0.
  EXPECT_EQ(NavMeshPathExtensions::GetPathTotalLength(std::vector<fp::Vector3>{{1, 2, 3}}), 0.0f);
  EXPECT_EQ(NavMeshPathExtensions::GetPathTotalLength(std::vector<fp::Vector3>{}), 0.0f);

  // Computed paths: an invalid one is 0 whatever it holds; a complete one on an
  // L-shaped floor is the sum over its corners.
  fp::NavigationService::Install(world.engine());
  // Places a floor box by centre and size. A centre at y -0.1 with height 0.2 puts its top at y 0,
  // the height of the path end points.
  auto floor = [](fp::Vector3 c, fp::Vector3 s) {
    fp::GameObject* go = fp::GameObject::Create("Floor");
    go->transform()->SetPosition(c);
    go->AddComponent<fp::NavBox>()->SetSize(s);
    go->AddComponent<fp::NavMeshSourceTag>();
  };
  // This arm covers x -1 to 1 and z -5 to 5; the next covers x -1 to 9 and z 3 to 5. They overlap
  // at one end and form the L.
  floor({0, -0.1f, 0}, {2, 0.2f, 10});
  floor({4, -0.1f, 4}, {10, 0.2f, 2});
  auto* data = fp::NavMeshData::Create();
  fp::NavMesh::AddNavMeshData(data);
  std::vector<fp::NavMeshBuildSource> sources;
  fp::NavMeshSourceTag::Collect(sources);
  // The bounds are centred on (3, 0, 0) and reach x -4 to 10 and z -6 to 6, enclosing both arms.
  // The sources must be collected first, and the paths below need the filled data.
  fp::NavMeshBuilder::UpdateNavMeshData(data, {}, sources, fp::Bounds({3, 0, 0}, {14, 4, 12}));

  fp::NavMeshPath invalid;
  // The target lies far beyond both floors, so no path reaches it.
  EXPECT_FALSE(fp::NavMesh::CalculatePath({0, 0, -4}, {40, 0, 40}, fp::NavMesh::AllAreas, invalid));
  EXPECT_EQ(NavMeshPathExtensions::GetPathTotalLength(invalid), 0.0f);

  fp::NavMeshPath path;
  ASSERT_TRUE(fp::NavMesh::CalculatePath({0, 0, -4}, {8, 0, 4}, fp::NavMesh::AllAreas, path));
  ASSERT_EQ(path.status(), fp::NavMeshPathStatus::PathComplete);
  // With only two corners the sum would be a single straight segment and the comparison below
  // would prove little.
  ASSERT_GE(path.corners().size(), 3u) << "the path turns the corner";
  float sum = 0;
  for (size_t i = 1; i < path.corners().size(); ++i) sum += glm::length(path.corners()[i] - path.corners()[i - 1]);
  EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetPathTotalLength(path), sum);
  // The direct line is about 11.31 long but leaves the floor, passing through (4, 0, 0), so a path
  // round the bend must be longer.
  EXPECT_GT(sum, glm::length(fp::Vector3(8, 0, 8)));
}

}  // namespace
}  // namespace fp::game
