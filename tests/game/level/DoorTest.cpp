// Doors, their shared navigation links, keys and flag places, in a small world:
// two rooms joined only by a pair of doors, with a built navigation mesh.
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavBox.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "game/level/Door.h"
#include "game/level/DoorLink.h"
#include "game/level/FlagPlace.h"
#include "game/level/GameConstants.h"
#include "game/level/LevelTypes.h"
#include "game/level/Key.h"
#include "game/level/PhysicsRaycaster.h"
#include "game/level/PickStencil.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fp::game {
namespace {

using fp::audio::AudioClip;
using fp::audio::AudioSource;

constexpr int kDoorwayArea = 3;
// Area masks carry one bit per area index: bit 0 is the floor here, and the doorway area is 1 << 3
// = 8, so a mask for both is 9.
constexpr int kWalkableOnly = 1 << 0;
const fp::Vector3 kRoomA{0, 0, 0};
const fp::Vector3 kRoomB{13, 0, 0};

AudioClip* Tone(const std::string& name, float seconds = 0.1f) {
  std::vector<float> s(size_t(seconds * fp::audio::kMixRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i) * 0.0576f);
  return AudioClip::Create(name, std::move(s), 1, fp::audio::kMixRate);
}

// Rises from silence (20 ms gaps) to sound in an interleaved stereo capture.
int Onsets(const std::vector<float>& pcm) {
  int n = 0;
  // Starts far above the 960-frame threshold, so a sound in the very first frame of the capture
  // still counts as a rise.
  size_t quiet = 100000;
  for (size_t i = 0; i < pcm.size() / 2; ++i) {
    // Only the left sample of each pair is read. A sine crossing zero leaves just a few quiet
    // frames, far short of 960, so one unbroken tone counts once.
    if (std::fabs(pcm[2 * i]) > 1e-4f) {
      if (quiet > 960) ++n;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return n;
}

// The one-shot emitters of a clip alive now.
int Emitters(const AudioClip* clip) {
  int n = 0;
  for (AudioSource* s : fp::FindObjectsOfType<AudioSource>())
    if (s->clip.get() == clip) ++n;
  return n;
}

// Room A is floor over x in [-5, 5], room B over x in [8, 18] (z in [-5, 5]); the
// 3 m gap between them is crossed only by the door pair's link, whose pivots
// stand on either floor near its edge.
class DoorWorld : public ::testing::Test {
protected:
  DoorWorld() {
    fp::NavigationService::Install(world.engine());
    auto* settings = fp::Asset::CreateInstance<fp::NavigationSettings>();
    settings->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    auto areas = fp::NavigationSettings::DefaultAreas();
    // Appended after the defaults, so kDoorwayArea (3) names this area only if the defaults fill
    // indices 0 to 2.
    areas.push_back({"Doorway", 1.0f});
    settings->SetAreas(areas);
    fp::NavigationService::Current().UseSettings(settings);
    fp::audio::AudioSystem::Install(world.engine());
    world.AddScene("Level");
    // An empty scene to leave "Level" for, so a test can see what a scene change destroys.
    world.AddScene("Other");
    world.Start("Level");
    constants = fp::Asset::CreateInstance<GameConstants>();
    constants->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    constants->NavMeshDoorAreaId = kDoorwayArea;
    openSound = Tone("Open");
    closeSound = Tone("Close");
    // The boxes are 0.2 thick and centred at y -0.1, which puts both walkable tops at y 0, the
    // height of kRoomA, kRoomB and the door pivots.
    Floor({0, -0.1f, 0});
    Floor({13, -0.1f, 0});
    auto* data = fp::NavMeshData::Create();
    fp::NavMesh::AddNavMeshData(data);
    std::vector<fp::NavMeshBuildSource> sources;
    // Sources are collected from the tagged floors, so both must exist by now. No door has been
    // made yet; the gap stays open in the mesh and only a link can bridge it.
    fp::NavMeshSourceTag::Collect(sources);
    // Centred on x 6 and 30 wide, the box spans x -9 to 21, which holds both floors (-5 to 18)
    // with room to spare.
    fp::NavMeshBuilder::UpdateNavMeshData(data, {}, sources, fp::Bounds({6, 0, 0}, {30, 6, 14}));
    controller = DoorController();
  }

  static void Floor(const fp::Vector3& center) {
    fp::GameObject* go = fp::GameObject::Create("Floor");
    go->transform()->SetPosition(center);
    go->AddComponent<fp::NavBox>()->SetSize({10, 0.2f, 10});
    go->AddComponent<fp::NavMeshSourceTag>();
  }

  // "Locked" drives Opened <-> Closed.
  static fp::AnimatorController* DoorController() {
    auto* c = fp::Asset::CreateInstance<fp::AnimatorController>();
    c->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    c->parameters.push_back({"Locked", fp::AnimatorControllerParameterType::Bool});
    fp::AnimatorControllerLayer layer;
    layer.name = "Base";
    fp::AnimatorState opened, closed;
    opened.name = "Opened";
    closed.name = "Closed";
    // The two conditions are opposites on the same bool, so the state settles on Closed while
    // "Locked" is true and on Opened while it is false, whichever state it began in.
    opened.transitions.push_back({"Closed", {{fp::AnimatorConditionMode::If, "Locked"}}});
    closed.transitions.push_back({"Opened", {{fp::AnimatorConditionMode::IfNot, "Locked"}}});
    layer.states = {opened, closed};
    c->layers.push_back(layer);
    // Called last, once the parameter, both states and their transitions are in place.
    c->Compile();
    return c;
  }

  // A door at `x` with its pivot at `pivotX` on the floor, a surface and a mask
  // with renderers, an animator and one open and one close sound. Configured
  // while inactive, then activated, as a scene load would.
  Door* MakeDoor(const std::string& name, float x, float pivotX, bool locked = false, int id = 0) {
    fp::GameObject* go = fp::GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetPosition({x, 1, 0});
    fp::GameObject* pivot = fp::GameObject::CreateChild("Pivot", go->transform());
    // A world position: the parent stands at y 1, yet the pivot lands at y 0, on the floor, where
    // the link's end has to meet the mesh.
    pivot->transform()->SetPosition({pivotX, 0, 0});
    fp::GameObject* surface = fp::GameObject::CreateChild("Surface", go->transform());
    surface->AddComponent<fp::MeshRenderer>();
    fp::GameObject* mask = fp::GameObject::CreateChild("Mask", go->transform());
    mask->AddComponent<fp::MeshRenderer>();
    auto* animator = go->AddComponent<fp::Animator>();
    animator->SetController(controller);
    Door* d = go->AddComponent<Door>();
    d->_id = id;
    d->m_IsLocked = locked;
    d->m_Pivot = pivot->transform();
    d->m_Animator = animator;
    d->m_Door = surface;
    d->m_DoorMask = mask;
    d->m_OpenSounds = {openSound};
    d->m_CloseSounds = {closeSound};
    go->SetActive(true);
    return d;
  }

  // Two doors across the gap; `twoSided` makes B list A as well.
  void MakePair(bool twoSided = true, bool aLocked = false, bool bLocked = false) {
    a = MakeDoor("Door A", 4.8f, 4.3f, aLocked);
    b = MakeDoor("Door B", 8.2f, 8.7f, bLocked);
    a->others = {b};
    if (twoSided) b->others = {a};
    world.Step(1);  // the doors' first run makes the link
  }

  // The path from room A to room B: complete only through an open door link.
  fp::NavMeshPathStatus Path(int mask = fp::NavMesh::AllAreas) {
    // Both rooms are on the mesh, so with no usable link the result is PathPartial: the search
    // goes as far as room A allows. The tests take that status to mean the way is shut.
    fp::NavMeshPath path;
    fp::NavMesh::CalculatePath(kRoomA, kRoomB, mask, path);
    return path.status();
  }

  DoorLink* OnlyLink() {
    auto& all = DoorLink::Instances();
    // Null for no link and for several, so a test's check against null also proves that the pair
    // made exactly one.
    return all.size() == 1 ? all.front().get() : nullptr;
  }

  static float StencilOf(const fp::Ref<fp::GameObject>& go) {
    // The -1 stands for a value that was never written; no stencil the doors are given is
    // negative, so a missed write can't pass for a real one.
    return go->GetComponent<fp::MeshRenderer>()->propertyBlock().GetFloat("_Stencil", -1);
  }

  // Nothing the pieces do in these worlds may log an error (an exception caught
  // at a dispatch point is logged as one).
  void TearDown() override {
    // The world is a member and still alive during TearDown, so its log can be read here. A test
    // on this fixture must not provoke an error on purpose, or it fails at this point.
    for (const auto& r : world.log().records())
      EXPECT_LT(r.severity, fp::LogSeverity::Error) << r.text;
  }

  fp::test::TestWorld world;
  GameConstants* constants = nullptr;
  fp::AnimatorController* controller = nullptr;
  AudioClip* openSound = nullptr;
  AudioClip* closeSound = nullptr;
  // Set by MakePair and null until then; tests that call MakeDoor directly leave both null. The
  // doors belong to the world, not to the fixture.
  Door* a = nullptr;
  Door* b = nullptr;
};

TEST_F(DoorWorld, TwoDoorsListingEachOtherShareOneLinkBetweenTheirPivots) {
  MakePair();
  ASSERT_EQ(DoorLink::Instances().size(), 1u);
  DoorLink* l = OnlyLink();
  ASSERT_EQ(a->ownedLinks().size(), 1u);
  ASSERT_EQ(b->ownedLinks().size(), 1u);
  EXPECT_EQ(a->ownedLinks()[0].get(), l);
  EXPECT_EQ(b->ownedLinks()[0].get(), l);
  EXPECT_EQ(l->start(), a);
  EXPECT_EQ(l->end(), b);
  // The link's isLocked runs opposite to a door's: it is true while neither door is locked and
  // false once one is. It is also separate from the navigation link's enabled flag, and the two
  // can differ after a door is disabled and enabled again.
  EXPECT_TRUE(l->isLocked()) << "passable while both are open";

  fp::GameObject* go = l->gameObject();
  EXPECT_EQ(go->name(), "Link");
  // With no parent and a position of zero, the link isn't carried along by either door; its end
  // points stay where they were last set.
  EXPECT_EQ(go->transform()->parent(), nullptr);
  EXPECT_EQ(go->transform()->position(), fp::Vector3(0));
  fp::NavMeshLink* nav = l->link();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->gameObject(), go);
  EXPECT_EQ(nav->customData(), l);
  EXPECT_TRUE(nav->bidirectional());
  EXPECT_EQ(nav->area(), kDoorwayArea);
  // The fixture's constants set the area but no width, so 0.25 is the default. The level file test
  // below authors 0.5 and finds that instead.
  EXPECT_FLOAT_EQ(nav->width(), 0.25f);
  EXPECT_EQ(nav->worldStartPoint(), a->pivot()->position());
  EXPECT_EQ(nav->worldEndPoint(), b->pivot()->position());

  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathComplete);
  EXPECT_EQ(Path(kWalkableOnly | 1 << kDoorwayArea), fp::NavMeshPathStatus::PathComplete);
  EXPECT_EQ(Path(kWalkableOnly), fp::NavMeshPathStatus::PathPartial) << "the link is in the door area";

  // The link lives with the level.
  fp::Ref<fp::GameObject> linkObject = go;
  ASSERT_TRUE(fp::SceneManager::LoadScene("Other"));
  EXPECT_FALSE(linkObject);
  EXPECT_TRUE(DoorLink::Instances().empty());
}

TEST_F(DoorWorld, LockingEitherDoorClosesTheLinkAndUnlockingReopensItAtThePivotsNow) {
  MakePair();
  DoorLink* l = OnlyLink();
  ASSERT_NE(l, nullptr);
  const int mask = kWalkableOnly | 1 << kDoorwayArea;
  float z = 0;
  // Each door takes a turn at locking, so the link has to answer to its start door and its end
  // door alike.
  for (Door* d : {a, b}) {
    SCOPED_TRACE(d->gameObject()->name());
    d->SetIsLocked(true);
    EXPECT_FALSE(l->isLocked());
    EXPECT_FALSE(l->link()->enabled());
    EXPECT_EQ(Path(mask), fp::NavMeshPathStatus::PathPartial);

    // The pivots move while the link is closed: z is 1.5 in the first pass and 3 in the second,
    // with B at -1.5 and then -3. New values each time mean that ends kept from an earlier opening
    // would fail the checks below.
    z += 1.5f;
    a->pivot()->SetPosition({4.3f, 0, z});
    b->pivot()->SetPosition({8.7f, 0, -z});
    d->SetIsLocked(false);
    EXPECT_TRUE(l->isLocked());
    EXPECT_TRUE(l->link()->enabled());
    EXPECT_EQ(l->link()->worldStartPoint(), fp::Vector3(4.3f, 0, z));
    EXPECT_EQ(l->link()->worldEndPoint(), fp::Vector3(8.7f, 0, -z));
    fp::NavMeshPath path;
    fp::NavMesh::CalculatePath(kRoomA, kRoomB, mask, path);
    ASSERT_EQ(path.status(), fp::NavMeshPathStatus::PathComplete);
    bool throughNewEnds = false;
    // Looks for a corner within 0.3 of A's new pivot in x and z. The previous pivot position was
    // 1.5 away in z, so a path through the old ends can't match.
    for (const fp::Vector3& c : path.corners())
      if (std::fabs(c.x - 4.3f) < 0.3f && std::fabs(c.z - z) < 0.3f) throughNewEnds = true;
    EXPECT_TRUE(throughNewEnds) << "the path crosses where the pivots are now";
  }
}

TEST_F(DoorWorld, ALinkStartsClosedWhenADoorStartsLocked) {
  // A is open and B locked from the start, so the closed state comes from the first run and not
  // from a lock change. One unlock of B is then enough to open the way.
  MakePair(true, false, true);
  DoorLink* l = OnlyLink();
  ASSERT_NE(l, nullptr);
  EXPECT_FALSE(l->link()->enabled());
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathPartial);
  b->SetIsLocked(false);
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathComplete);
}

TEST_F(DoorWorld, DisablingADoorClosesItsLinks) {
  MakePair();
  DoorLink* l = OnlyLink();
  ASSERT_NE(l, nullptr);
  // Disables the component only; the end of the test switches off door A's whole object, and both
  // routes must close the link.
  b->SetEnabled(false);
  EXPECT_FALSE(l->link()->enabled());
  EXPECT_FALSE(l->isLocked());
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathPartial);
  // Enabled again, the link is re-registered but stays closed until the next
  // lock change of either door decides again.
  b->SetEnabled(true);
  EXPECT_TRUE(l->isLocked());
  EXPECT_FALSE(l->link()->enabled());
  // The lock and unlock are both needed: A is already open, and SetIsLocked(false) alone would be
  // no change and so would not touch the link.
  a->SetIsLocked(true);
  a->SetIsLocked(false);
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathComplete);

  a->gameObject()->SetActive(false);
  EXPECT_FALSE(l->link()->enabled());
  EXPECT_FALSE(l->isLocked());
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathPartial);
}

TEST_F(DoorWorld, LockChangesPlayOneSoundEachAndRepeatsPlayNone) {
  MakePair();
  fp::audio::AudioSystem::Current().StartCapture();
  a->SetIsLocked(false);  // already open
  // Four times the clip's 0.1 s, so a sound started by the call would have been captured in full.
  world.StepSeconds(0.4);
  EXPECT_EQ(Onsets(fp::audio::AudioSystem::Current().TakeCapture()), 0);
  EXPECT_EQ(Emitters(openSound) + Emitters(closeSound), 0);

  fp::audio::AudioSystem::Current().StartCapture();
  a->SetIsLocked(true);
  // The emitter exists as soon as the call returns, before any step.
  EXPECT_EQ(Emitters(closeSound), 1);
  EXPECT_EQ(Emitters(openSound), 0);
  world.StepSeconds(0.4);
  a->SetIsLocked(true);  // no change
  world.StepSeconds(0.4);
  // The capture spans both calls and the waits after them, so a single onset proves that the
  // repeated lock stayed silent.
  EXPECT_EQ(Onsets(fp::audio::AudioSystem::Current().TakeCapture()), 1);
  EXPECT_EQ(Emitters(closeSound), 0) << "the one-shot is gone after its clip";

  a->SetIsLocked(false);
  EXPECT_EQ(Emitters(openSound), 1);
  // The closing one-shot has already gone, so the only AudioSource left to find is the opening
  // one. It stands at the door's own position, not at its pivot.
  AudioSource* s = fp::FindObjectOfType<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->transform()->position(), a->transform()->position());
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
}

TEST_F(DoorWorld, DontUpdateHoldsBackAnimationLinkAndSoundThenCatchesUp) {
  MakePair(true, true, false);
  DoorLink* l = OnlyLink();
  ASSERT_NE(l, nullptr);
  fp::Animator* anim = a->m_Animator.get();
  // The bool is set by the door itself, but the animator's state is checked only after frames have
  // run.
  world.Step(2);
  EXPECT_TRUE(anim->GetBool("Locked"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed")) << "shown at once on enable";

  // Both doors are held, so the later releases can be told apart: B's must change nothing and A's
  // must show everything.
  a->SetDontUpdate(true);
  b->SetDontUpdate(true);
  a->SetIsLocked(false);
  // The lock value changes at once even while held; only what shows it (animator, link and sound)
  // waits. Code that asks isLocked therefore sees the new value first.
  EXPECT_FALSE(a->isLocked());
  EXPECT_TRUE(anim->GetBool("Locked"));
  EXPECT_FALSE(l->link()->enabled());
  EXPECT_EQ(Emitters(openSound), 0);
  a->SetDontUpdate(true);  // no change: nothing to catch up
  // Both doors are unlocked by now, yet releasing B doesn't open the link: only a door with a
  // change held back acts on release.
  b->SetDontUpdate(false);  // B held nothing back
  EXPECT_EQ(Emitters(openSound), 0);
  EXPECT_FALSE(l->link()->enabled());

  a->SetDontUpdate(false);
  // The catch-up happens inside the SetDontUpdate call, so the bool, link, path and sound are
  // checked with no step between. Only the animator's state needs frames to follow.
  EXPECT_FALSE(anim->GetBool("Locked"));
  EXPECT_TRUE(l->link()->enabled());
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathComplete);
  EXPECT_EQ(Emitters(openSound), 1);
  world.Step(2);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Opened"));

  // Locked and unlocked again while held back: nothing to show afterwards.
  a->SetDontUpdate(true);
  a->SetIsLocked(true);
  a->SetIsLocked(false);
  a->SetDontUpdate(false);
  EXPECT_EQ(Emitters(closeSound), 0);
  // This is the emitter from the earlier release, still playing after two steps. A second opening
  // sound would make it 2.
  EXPECT_EQ(Emitters(openSound), 1);
}

TEST_F(DoorWorld, IdIsNeverNegativeAndKeysOpenByIdOrAny) {
  struct Case {
    int authored;
    int id;
  };
  // Negative ids are raised to 0 and others kept: -5 and -1 give 0, while 2 stays 2. A key uses -1
  // for "any door", so no door can carry that value itself.
  for (Case c : {Case{-5, 0}, Case{-1, 0}, Case{0, 0}, Case{2, 2}}) {
    Door* d = MakeDoor("Door", 0, 0, true, c.authored);
    EXPECT_EQ(d->Id(), c.id) << c.authored;
  }
  auto* any = world.Spawn<Key>();
  EXPECT_EQ(any->Id, -1);
  auto* two = world.Spawn<Key>();
  two->Id = 2;
  // Id 7 matches neither a key nor a door made here: the any-key must still open it and the key
  // with Id 2 must not.
  for (int doorId : {0, 2, 7}) {
    EXPECT_TRUE(any->Opens(doorId)) << doorId;
    EXPECT_EQ(two->Opens(doorId), doorId == 2) << doorId;
  }
}

TEST_F(DoorWorld, EachDoorTakesTheNextStencilOnItsSurfaceAndMask) {
  Door* first = MakeDoor("First", 0, 0);
  Door* second = MakeDoor("Second", 1, 1);
  world.Step(1);
  // The counter moves on before its value is handed out, so the first door's 2 means it began at
  // 1. Surface and mask share the door's number, and doors take theirs in the order they were
  // made.
  EXPECT_FLOAT_EQ(StencilOf(first->m_Door), 2);
  EXPECT_FLOAT_EQ(StencilOf(first->m_DoorMask), 2);
  EXPECT_FLOAT_EQ(StencilOf(second->m_Door), 3);
  EXPECT_FLOAT_EQ(StencilOf(second->m_DoorMask), 3);

  // Jumps close to the end of the range. The call on the next line uses up 255 itself, so the door
  // made after it is the one that wraps, to 1 and not to 0.
  PickStencil::Instance()->_currentStencil = 254;
  EXPECT_EQ(PickStencil::GetNextStencil(), 255);
  Door* wrapped = MakeDoor("Wrapped", 2, 2);
  world.Step(1);
  EXPECT_FLOAT_EQ(StencilOf(wrapped->m_Door), 1) << "after 255 the counter starts again at 1";
  EXPECT_EQ(PickStencil::Instance()->currentStencil(), 1);
}

// Mended: a door that the link's owner lists, but that lists nobody, still
// closes and opens the link when it locks, unlocks or is disabled.
TEST_F(DoorWorld, AOneSidedListStillClosesTheLinkThroughTheOtherDoor) {
  MakePair(false);
  DoorLink* l = OnlyLink();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(a->ownedLinks().size(), 1u);
  // A link can end at a door whose own list is empty, so ownedLinks doesn't show every link that a
  // door affects.
  EXPECT_TRUE(b->ownedLinks().empty());
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathComplete);

  b->SetIsLocked(true);
  EXPECT_FALSE(l->link()->enabled());
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathPartial) << "no way through a locked door";
  b->SetIsLocked(false);
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathComplete);
  b->SetEnabled(false);
  EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathPartial) << "no way through a disabled door";
}

// Mended: destroying a door takes its links with it (the navigation link too),
// whichever door of the pair listed the other.
TEST_F(DoorWorld, DestroyingADoorRemovesTheLinkThroughIt) {
  for (bool destroyLister : {false, true}) {
    SCOPED_TRACE(destroyLister ? "the lister" : "the listed door");
    MakePair(false);
    DoorLink* l = OnlyLink();
    ASSERT_NE(l, nullptr);
    fp::Ref<fp::GameObject> linkObject = l->gameObject();
    // When the listed door B dies, the keeper A still has a dead entry in its list. When A dies,
    // the keeper B never had an entry, so the last check covers both a pruned list and an empty
    // one.
    Door* keeper = destroyLister ? b : a;
    fp::Object::Destroy((destroyLister ? a : b)->gameObject());
    // Destruction is seen to be complete only after this step, so the Ref and the instance list
    // are checked afterwards.
    world.Step(1);
    EXPECT_FALSE(linkObject) << "the Link object is gone";
    EXPECT_TRUE(DoorLink::Instances().empty());
    EXPECT_EQ(Path(), fp::NavMeshPathStatus::PathPartial);
    keeper->SetIsLocked(true);  // walks its list: the dead link is dropped
    EXPECT_TRUE(keeper->ownedLinks().empty());
    // Clears the surviving door, so the second pass starts with no doors left over from the first
    // when MakePair builds a new pair.
    fp::Object::Destroy(keeper->gameObject());
    world.Step(1);
  }
}

TEST_F(DoorWorld, FlagPlacePlantsOnceWithSoundAndTrigger) {
  fp::GameObject* go = fp::GameObject::Create("Place");
  go->SetActive(false);
  go->transform()->SetPosition({1, 0, 2});
  auto* c = fp::Asset::CreateInstance<fp::AnimatorController>();
  c->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  c->parameters.push_back({"Animate", fp::AnimatorControllerParameterType::Trigger});
  fp::AnimatorState idle;
  idle.name = "Idle";
  c->layers.push_back({"Base", 1, "", {idle}, {}});
  c->Compile();
  auto* anim = go->AddComponent<fp::Animator>();
  anim->SetController(c);
  auto* place = go->AddComponent<FlagPlace>();
  AudioClip* plant = Tone("Plant");
  place->m_PickingFlagSounds = {plant};
  place->m_Animator = anim;
  place->_isEmpty = false;  // saved filled: the first run empties it
  go->SetActive(true);
  world.Step(1);
  EXPECT_TRUE(place->isEmpty());
  // Emptying the place on its first run is silent; only filling it plays the sound.
  EXPECT_EQ(Emitters(plant), 0);

  place->SetIsEmpty(false);
  EXPECT_FALSE(place->isEmpty());
  EXPECT_EQ(Emitters(plant), 1);
  // A trigger reads as true through GetBool while it is pending. No frame has run since it was
  // set, and "Idle" has no transition that would use it up.
  EXPECT_TRUE(anim->GetBool("Animate")) << "the trigger is set";
  EXPECT_EQ(fp::FindObjectOfType<AudioSource>()->transform()->position(), fp::Vector3(1, 0, 2));
  // Cleared by hand so that a second planting, if one wrongly happened, would show as a fresh
  // trigger in the last check.
  anim->ResetTrigger("Animate");
  place->SetIsEmpty(false);
  place->SetIsEmpty(true);
  EXPECT_EQ(Emitters(plant), 1) << "only a change to filled plays";
  EXPECT_FALSE(anim->GetBool("Animate"));
}

// A level file authors every field under its own name (an unknown field is a
// load fault), and the doors' references to each other survive the load.
TEST(LevelContent, DoorsKeysPlacesAndHelpersLoadFromAScene) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side from writing into each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("fp_doors_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Scenes");
  fs::create_directories(dir / "Resources");
  // Each ofstream is a temporary, closed at the end of its statement, so the files are complete
  // before the world opens them.
  std::ofstream(dir / "BuildSettings.json") << R"({ "scenes": ["Doors"] })";
  std::ofstream(dir / "Resources" / "Game Constants.json")
      << R"({ "type": "GameConstants", "fields": { "NavMeshDoorAreaId": 0, "NavMeshDoorWidth": 0.5 } })";
  // Door A refers to component 11, which appears later in the file, and B refers back to 2, so
  // references must resolve in both directions. m_Pivot names an object id and receives that
  // object's transform; B's is its own object. B also leaves out most fields, which must keep
  // their defaults.
  std::ofstream(dir / "Scenes" / "Doors.json") << R"({ "objects": [
    { "id": 1, "name": "Door A", "position": [0, 0, 0], "components": [
        { "id": 2, "type": "Door", "fields": { "_id": 4, "m_DontUpdate": false, "others": [{ "ref": 11 }],
            "m_IsLocked": true, "m_Pivot": { "ref": 3 }, "m_Animator": null, "m_Locked": "Locked",
            "m_OpenSounds": [], "m_CloseSounds": [], "m_Door": { "ref": 3 }, "m_DoorMask": null,
            "m_Stencil": "_Stencil" } } ],
      "children": [ { "id": 3, "name": "Pivot", "position": [0.5, 0, 0] } ] },
    { "id": 10, "name": "Door B", "position": [3, 0, 0], "components": [
        { "id": 11, "type": "Door", "fields": { "others": [{ "ref": 2 }], "m_Pivot": { "ref": 10 } } } ] },
    { "id": 20, "name": "Key", "components": [ { "type": "Key", "fields": { "Id": 4 } } ] },
    { "id": 21, "name": "Place", "components": [
        { "type": "FlagPlace", "fields": { "_isEmpty": true, "m_Animator": null, "m_Animate": "Animate",
                                           "m_PickingFlagSounds": [] } } ] },
    { "id": 22, "name": "Level", "components": [
        { "type": "MeshCombiner", "fields": { "Tag": "Ignore Mesh Combiner", "explicitRenderers": false,
                                              "renderers": [] } } ] },
    { "id": 23, "name": "Camera", "components": [
        { "type": "Camera" },
        { "type": "PhysicsRaycaster", "fields": { "m_EventCamera": null, "m_EventMask": -1,
                                                  "m_MaxRayIntersections": 0 } } ] },
    { "id": 24, "name": "Sprite", "components": [ { "type": "SpriteRenderer" }, { "type": "SpritesBruteSortingTag" } ] }
  ] })";
  fp::RegisterRenderTypes();  // the renderer service does this in the game
  // Types have to be registered before the scene starts, since the file names its components by
  // type string.
  RegisterLevelTypes();
  {
    fp::test::TestWorld world({.contentDir = dir.string(), .dataDir = (dir / "data").string()});
    fp::AssetDatabase::Install(world.engine());
    fp::NavigationService::Install(world.engine());
    ASSERT_TRUE(world.Start("Doors"));
    world.Step(1);
    EXPECT_EQ(world.log().ErrorCount(), 0);
    // Stricter than the fixture's TearDown: a warning fails this test too.
    for (const auto& r : world.log().records()) EXPECT_LT(r.severity, fp::LogSeverity::Warning) << r.text;

    Door* a = fp::GameObject::Find("Door A")->GetComponent<Door>();
    Door* b = fp::GameObject::Find("Door B")->GetComponent<Door>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Id(), 4);
    EXPECT_TRUE(a->isLocked());
    EXPECT_EQ(a->pivot()->position(), fp::Vector3(0.5f, 0, 0));
    EXPECT_EQ(b->pivot(), b->transform());
    ASSERT_EQ(DoorLink::Instances().size(), 1u);
    DoorLink* l = DoorLink::Instances().front().get();
    EXPECT_EQ(a->ownedLinks().front().get(), l);
    EXPECT_EQ(b->ownedLinks().front().get(), l);
    EXPECT_FLOAT_EQ(l->link()->width(), 0.5f);
    EXPECT_FALSE(l->link()->enabled()) << "door A is locked";
    EXPECT_EQ(fp::GameObject::Find("Key")->GetComponent<Key>()->Id, 4);
    // The file leaves m_EventCamera null, and the raycaster then uses the Camera on its own
    // object.
    EXPECT_EQ(fp::GameObject::Find("Camera")->GetComponent<PhysicsRaycaster>()->eventCamera(),
              fp::GameObject::Find("Camera")->GetComponent<fp::Camera>());
  }
  // The inner scope has ended and destroyed the world, so nothing still uses the folder when it is
  // deleted.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fp::game
