// What the hero does on contact (keys, flag places, doors, in that order, each
// condition checked again on arrival), its locks, and how it crosses links:
// walking, jumping for an unknown area, and walking through a pair of doors.
#include "tests/game/level/HeroWorld.h"

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Door.h"
#include "game/level/DoorLink.h"
#include "game/level/FlagPlace.h"
#include "game/level/Key.h"
#include "game/level/SpritesBruteSortingTag.h"

#include <gtest/gtest.h>

#include <thread>

namespace fp::game {
namespace {

using test::HeroWorld;

class HeroActions : public ::testing::Test {
protected:
  HeroActions() {
    w.FloorA();
    w.IslandB();
    w.Build();
  }

  // A key the hero already carries: hidden under it, with the prop shown (after
  // the hero's start, which hides the prop).
  Key* GiveKey(int id) {
    w.world().Step();
    fp::GameObject* go = fp::GameObject::CreateChild("Held Key", w.hero->transform());
    Key* key = go->AddComponent<Key>();
    key->Id = id;
    go->SetActive(false);
    w.hero->SetHoldingKey(key);
    w.keyProp->SetActive(true);
    return key;
  }

  // The pivot is the door's own transform, so a hero that walks to the pivot ends at the position
  // given here.
  Door* LockedDoor(const fp::Vector3& at, int id) {
    Door* door = w.Trigger<Door>("Door", at);
    door->_id = id;
    door->m_Pivot = door->transform();
    door->SetIsLocked(true);
    return door;
  }

  HeroWorld w;
};

// Follows one pick-up through its two stages. On arrival the hero holds the key and is locked, the
// Key component is off but its object still active; at the clip's event the prop appears, the key
// is hidden under the hero and the lock ends.
TEST_F(HeroActions, AKeyIsPickedUpWhereItLiesAndHeldAfterThePickEvent) {
  Key* key = w.Trigger<Key>("Key", {2, 0, 0.5f});
  fp::audio::AudioClip* pickSound = HeroWorld::Clip("Pick Key");
  Hero* hero = w.SpawnHero({-2, 0, 0}, [&](Hero& h) { h.m_PickingKeySounds = {pickSound}; });
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return hero->holdingKey() != nullptr; }, 5));

  EXPECT_EQ(hero->holdingKey(), key);
  EXPECT_FALSE(key->enabled());
  EXPECT_TRUE(key->gameObject()->activeSelf()) << "shown until the hand reaches it";
  EXPECT_TRUE(hero->isLockedInAnimation());
  EXPECT_FALSE(hero->Move({-2, 0, 0}, false, false)) << "locked in the pick-up";
  EXPECT_EQ(HeroWorld::Emitters(pickSound), 1);
  // It walked to the key, not on to where it was going.
  EXPECT_LT(glm::length(hero->transform()->position() - fp::Vector3(2, 0, 0.5f)), 0.15f);

  w.world().Step();
  EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("Pick"));
  EXPECT_FALSE(w.keyProp->activeSelf());
  // The clip raises the event 0.2 s in.
  ASSERT_TRUE(w.StepUntil([&] { return !hero->isLockedInAnimation(); }, 1));
  EXPECT_TRUE(w.keyProp->activeSelf());
  EXPECT_EQ(key->transform()->parent(), hero->transform());
  // The key had no parent, so its local x was its world x of 2. Keeping that number under the hero
  // moves the hidden key in the world; keeping its world place would have given a local x near 0,
  // as the hero stands beside it.
  EXPECT_FLOAT_EQ(key->transform()->localPosition().x, 2.0f) << "its local placement is kept";
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_FALSE(hero->stayPut());
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST_F(HeroActions, AKeyComesBeforeAFlagPlaceOnTheSameObject) {
  Key* key = w.Trigger<Key>("Treasure", {2, 0, 0});
  FlagPlace* place = key->gameObject()->AddComponent<FlagPlace>();
  Hero* hero = w.SpawnHero({-2, 0, 0});
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return hero->holdingKey() != nullptr; }, 5));
  // The extra second leaves time for a planting that must not come: the key alone answers the
  // contact, so the place stays empty and the hero keeps its flag.
  w.StepSeconds(1.0);
  EXPECT_TRUE(place->isEmpty());
  EXPECT_TRUE(hero->haveFlag());
}

TEST_F(HeroActions, TwoKeysMetDuringOneWalkGiveOneKeyAndLeaveTheOther) {
  Key* first = w.Trigger<Key>("First Key", {2, 0, 0});
  Key* second = w.Trigger<Key>("Second Key", {2.3f, 0, 0.2f});
  Hero* hero = w.SpawnHero({-2, 0, 0});
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return hero->holdingKey() != nullptr; }, 5));
  ASSERT_TRUE(w.StepUntil([&] { return !hero->isLockedInAnimation(); }, 2));
  w.StepSeconds(0.5);

  // The two triggers are about 0.36 apart and either may be reached first, so the test accepts
  // whichever key is held and checks the opposite state on the other.
  Key* held = hero->holdingKey();
  ASSERT_TRUE(held == first || held == second);
  Key* other = held == first ? second : first;
  EXPECT_FALSE(held->gameObject()->activeSelf());
  EXPECT_TRUE(other->enabled()) << "the other key stays where it is, to be picked up later";
  EXPECT_TRUE(other->gameObject()->activeSelf());
  EXPECT_EQ(other->transform()->parent(), nullptr);
  EXPECT_FALSE(hero->isLockedInAnimation());
}

TEST_F(HeroActions, TwoFlagPlacesMetDuringOneWalkGetOneFlag) {
  FlagPlace* first = w.Trigger<FlagPlace>("First Place", {2, 0, 0});
  FlagPlace* second = w.Trigger<FlagPlace>("Second Place", {2.3f, 0, 0.2f});
  Hero* hero = w.SpawnHero({-2, 0, 0});
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return !hero->haveFlag(); }, 5));
  // The fade is bracketed from both sides: not set at once, not after 0.4 s, but set after 0.4 +
  // 0.15 = 0.55 s, just past the delay of 0.5 s.
  EXPECT_FALSE(w.animator->GetBool("Fade"));
  w.StepSeconds(0.4);
  EXPECT_FALSE(w.animator->GetBool("Fade"));
  w.StepSeconds(0.15);
  EXPECT_TRUE(w.animator->GetBool("Fade")) << "0.5 s after planting";
  w.StepSeconds(1.0);

  EXPECT_NE(first->isEmpty(), second->isEmpty()) << "planted once";
  EXPECT_TRUE(hero->stayPut());
  EXPECT_FALSE(hero->Move({-2, 0, 0}, false, false));
}

TEST_F(HeroActions, PlantingHoldsTheFlagUntilThePlantEventWithTheHeroBesideAndBeforeThePole) {
  FlagPlace* place = w.Trigger<FlagPlace>("Place", {2, 0, 0});
  fp::GameObject* flag = fp::GameObject::CreateChild("Flag", place->transform());
  flag->transform()->SetLocalPosition({0, 0.08f, 0.05f});
  auto* flagSprite = flag->AddComponent<fp::SpriteRenderer>();
  flag->AddComponent<SpritesBruteSortingTag>();
  place->m_Flag = flag->transform();
  fp::GameObject* second = w.Trigger<FlagPlace>("Second Place", {2.6f, 0, 0.3f})->gameObject();
  Hero* hero = w.SpawnHero({-2, 0, 0});
  auto* group = w.sprite->gameObject()->AddComponent<fp::SortingGroup>();
  w.sprite->gameObject()->AddComponent<SpritesBruteSortingTag>();

  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return hero->isPlanting(); }, 5));
  // Kept to show below that stepping beside the pole does not turn the sprite; its sign also tells
  // which side the flag hand is on.
  const float mirrored = w.sprite->localScale().x;
  // Planting, the flag still in hand: the place is held for this hero, no other
  // place or request gets anything.
  EXPECT_TRUE(hero->haveFlag());
  // The field and the getter differ at this stage: _isEmpty stays true until the flag is handed
  // over, while isEmpty() already answers false because the place is reserved.
  EXPECT_TRUE(place->_isEmpty);
  EXPECT_FALSE(place->isEmpty());
  EXPECT_TRUE(hero->stayPut());
  EXPECT_FALSE(hero->Move({-2, 0, 0}, false, false));
  EXPECT_FALSE(w.agent->enabled()) << "the agent lets go of the hero";
  w.world().Step();
  EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("Place Flag"));

  // The clip raises the event 0.3 s in: the flag is handed over then.
  const double started = w.world().time().time;
  ASSERT_TRUE(w.StepUntil([&] { return !hero->haveFlag(); }, 1));
  EXPECT_NEAR(w.world().time().time - started, 0.3, 1.5 / 30);
  EXPECT_FALSE(place->_isEmpty);
  EXPECT_FALSE(hero->isPlanting());
  EXPECT_FALSE(hero->isLockedInAnimation());
  w.StepSeconds(0.3);  // the step beside the pole is over (0.24 s)
  EXPECT_TRUE(second->GetComponent<FlagPlace>()->isEmpty());

  // Beside the pole on the flag hand's side (the art's +x; the sprite is
  // mirrored after walking right, so the hand is on the screen's left), nearer
  // the camera than the pole, and so sorted in front of it.
  EXPECT_EQ(w.sprite->localScale().x, mirrored);
  // Measured from the flag and not from the place: the flag sits 0.05 off the place's origin, more
  // than the 0.02 allowed below.
  const fp::Vector3 pole = flag->transform()->position();
  const fp::Vector3 at = hero->transform()->position();
  const fp::Vector3 cam = w.camera->transform()->position();
  fp::Vector3 away = pole - cam;
  // Without the height difference, away is a unit vector along the ground, however high the camera
  // is.
  away.y = 0;
  away = glm::normalize(away);
  // Up crossed with away points to the right as the camera sees it: for away = (0, 0, 1) it is (1,
  // 0, 0).
  const fp::Vector3 across = glm::cross(fp::math::Up(), away);
  // A mirrored sprite flips the sign of the sideways distance: with hand = -1 and a positive
  // m_PlantOffset.x the pole lies to the left of the hero on screen, with hand = 1 to the right.
  const float hand = mirrored < 0 ? -1.0f : 1.0f;
  EXPECT_NEAR(glm::dot(pole - at, across) * hand, hero->m_PlantOffset.x, 0.02f);
  EXPECT_NEAR(glm::dot(pole - at, away), hero->m_PlantOffset.y, 0.02f);
  EXPECT_NEAR(at.y, 0.0f, 0.02f) << "on the floor";
  EXPECT_GT(group->sortingOrder(), flagSprite->sortingOrder());
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST(HeroDoors, AKeyOpensALockedDoorOfItsIdOrAnyWhenNegative) {
  struct Case {
    int keyId, doorId;
    bool opens;
  };
  // Key -1 fits door 3, key 2 is refused by door 3 and accepted by door 2. Each case builds its
  // own world, so no used key or opened door carries over.
  for (const Case c : {Case{-1, 3, true}, Case{2, 3, false}, Case{2, 2, true}}) {
    SCOPED_TRACE(::testing::Message() << "key " << c.keyId << ", door " << c.doorId);
    HeroWorld w;
    w.FloorA();
    w.Build();
    Door* door = w.Trigger<Door>("Door", {2, 0, 0});
    door->_id = c.doorId;
    door->m_Pivot = door->transform();
    door->SetIsLocked(true);
    Hero* hero = w.SpawnHero({-2, 0, 0});
    w.world().Step();  // the hero's start hides the prop
    fp::GameObject* keyGo = fp::GameObject::CreateChild("Held Key", hero->transform());
    Key* key = keyGo->AddComponent<Key>();
    key->Id = c.keyId;
    keyGo->SetActive(false);
    hero->SetHoldingKey(key);
    w.keyProp->SetActive(true);
    fp::Ref<fp::GameObject> keyRef(keyGo);

    ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
    // A fixed time, because a refused key gives no event to wait for; it covers the whole walk of
    // 6 units from x -2 to 4.
    w.StepSeconds(4.0);
    EXPECT_EQ(door->isLocked(), !c.opens);
    EXPECT_EQ(static_cast<bool>(keyRef), !c.opens) << "a key that opens a door is used up";
    EXPECT_EQ(hero->holdingKey() != nullptr, !c.opens);
    EXPECT_EQ(w.keyProp->activeSelf(), !c.opens);
    EXPECT_EQ(w.animator->GetBool("UnlockDoor"), c.opens);
    // An opening walk ends at the door's pivot; otherwise the hero went on.
    const float x = hero->transform()->position().x;
    EXPECT_NEAR(x, c.opens ? 2.0f : 4.0f, 0.15f);
  }
}

TEST_F(HeroActions, TwoLockedDoorsMetDuringOneWalkWithOneKeyOpenOne) {
  Door* first = LockedDoor({2, 0, 0}, 0);
  Door* second = LockedDoor({2.3f, 0, 0.2f}, 0);
  Hero* hero = w.SpawnHero({-2, 0, 0});
  // The key with id -1 fits both doors, so what keeps the second one locked is that the key is
  // used up by the first.
  GiveKey(-1);
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return !first->isLocked() || !second->isLocked(); }, 5));
  w.StepSeconds(1.0);
  EXPECT_NE(first->isLocked(), second->isLocked()) << "one key, one door";
  EXPECT_EQ(hero->holdingKey(), nullptr);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

// Neither contact has its condition met: the hero brings no key for the door and finds the place
// filled. The proof is that it walks past both and reaches x 4 with its flag.
TEST_F(HeroActions, ADoorWithoutAKeyOrAnOccupiedPlaceDoesNothing) {
  Door* door = LockedDoor({1, 0, 0}, 0);
  FlagPlace* taken = w.Trigger<FlagPlace>("Taken", {2.5f, 0, 0});
  Hero* hero = w.SpawnHero({-2, 0, 0});
  w.world().Step();  // the place's Start empties every place: fill it again afterwards
  taken->SetIsEmpty(false);
  ASSERT_TRUE(hero->Move({4, 0, 0}, false, false));
  w.StepSeconds(5.0);
  EXPECT_TRUE(door->isLocked());
  EXPECT_TRUE(hero->haveFlag());
  EXPECT_NEAR(hero->transform()->position().x, 4.0f, 0.15f);
}

TEST(HeroLocks, HoldersAreCountedOnceAndUnlockFreesThem) {
  HeroWorld w;
  w.FloorA();
  w.Build();
  Hero* hero = w.SpawnHero({0, 0, 0});
  int elevator = 0, other = 0, stranger = 0;
  hero->Lock(&elevator);
  // The same holder locks twice yet counts once, so the single Unlock below is enough to free the
  // hero.
  hero->Lock(&elevator);
  EXPECT_EQ(hero->keepLockedCount(), 1);
  hero->Unlock(&elevator);
  EXPECT_EQ(hero->keepLockedCount(), 0);
  EXPECT_FALSE(hero->stayPut());

  hero->Lock(&elevator);
  hero->Lock(&other);
  // Unlocking with a holder that never locked changes nothing: the count stays 2 and the hero
  // still refuses to move.
  hero->Unlock(&stranger);
  EXPECT_EQ(hero->keepLockedCount(), 2);
  EXPECT_FALSE(hero->Move({2, 0, 0}, false, false));
  hero->Unlock(&elevator);
  hero->Unlock(&other);

  // From several threads at once, each with its own holders.
  std::vector<std::thread> threads;
  // Two holders for each of the four threads, so thread 3 uses elements 6 and 7 and none is
  // shared. The vector has its full size before the threads start, which keeps the addresses
  // valid.
  std::vector<int> holders(8);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        hero->Lock(&holders[t * 2]);
        hero->Lock(&holders[t * 2 + 1]);
        hero->Unlock(&holders[t * 2]);
        hero->Unlock(&holders[t * 2 + 1]);
      }
    });
  // The threads have to be finished before the count is read. After 4 * 2000 * 2 = 16000 locks and
  // as many unlocks, a holder left behind would show as a count above zero.
  for (auto& th : threads) th.join();
  EXPECT_EQ(hero->keepLockedCount(), 0);
}

class HeroLinks : public HeroActions {
protected:
  fp::NavMeshLink* Link(int area) {
    fp::GameObject* go = fp::GameObject::Create("Link");
    auto* link = go->AddComponent<fp::NavMeshLink>();
    link->SetStartPoint({4.4f, 0, 0});
    link->SetEndPoint({8.6f, 0, 0});
    link->SetWidth(0.25f);
    link->SetArea(area);
    link->UpdateLink();
    return link;
  }
};

TEST_F(HeroLinks, AWalkableLinkIsWalkedAndAPauseKeepsDirectionAndSpeed) {
  Link(Hero::NavMeshWalkableArea);
  Hero* hero = w.SpawnHero({0, 0, 0});
  ASSERT_TRUE(hero->Move({12, 0, 0}, false, false));
  // The link starts at x 4.4, so passing 5.5 puts the hero well inside the gap when the pause
  // comes.
  ASSERT_TRUE(w.StepUntil([&] { return w.agent->isOnOffMeshLink() && hero->transform()->position().x > 5.5f; }, 6));
  EXPECT_NEAR(hero->moveSpeed(), w.agent->speed(), 1e-3f);
  EXPECT_NEAR(hero->moveDirection().x, 1.0f, 1e-4f);

  const fp::Vector3 at = hero->transform()->position();
  const fp::Vector3 dir = hero->moveDirection();
  const float speed = hero->moveSpeed();
  fp::Time::SetTimeScale(0);
  // Ten frames of zero length must neither move the hero nor reset its direction and speed to
  // zero, though it covers no distance in them.
  w.world().Step(10);
  EXPECT_EQ(hero->transform()->position(), at);
  EXPECT_EQ(hero->moveDirection(), dir);
  EXPECT_EQ(hero->moveSpeed(), speed);
  EXPECT_TRUE(w.agent->isOnOffMeshLink());
  fp::Time::SetTimeScale(1);

  ASSERT_TRUE(w.StepUntil([&] { return !(w.agent->remainingDistance() > w.agent->stoppingDistance()); }, 8));
  EXPECT_FALSE(w.agent->isOnOffMeshLink());
  EXPECT_LT(glm::length(hero->transform()->position() - fp::Vector3(12, 0, 0)), 0.1f);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST_F(HeroLinks, ALinkOfAnUnknownAreaIsJumpedWithAnError) {
  Link(2);  // "Jump": neither plain walking nor a doorway
  Hero* hero = w.SpawnHero({0, 0, 0});
  ASSERT_TRUE(hero->Move({12, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return w.agent->isOnOffMeshLink(); }, 6));
  // One frame is enough for the whole gap: the hero goes from near x 4.4 to near 8.6, and the
  // error is logged once for the crossing.
  w.world().Step();
  EXPECT_EQ(w.log().Count("[ERROR] [HERO] Traversing an link with unknow area named 2"), 1);
  EXPECT_FALSE(w.agent->isOnOffMeshLink());
  EXPECT_NEAR(hero->transform()->position().x, 8.6f, 0.2f) << "at the far end at once";
  ASSERT_TRUE(w.StepUntil([&] { return !(w.agent->remainingDistance() > w.agent->stoppingDistance()); }, 8));
  EXPECT_LT(glm::length(hero->transform()->position() - fp::Vector3(12, 0, 0)), 0.1f);
}

TEST_F(HeroLinks, ALinkWithoutItsComponentIsReportedEachFrame) {
  fp::NavMeshLink* link = Link(Hero::NavMeshWalkableArea);
  Hero* hero = w.SpawnHero({0, 0, 0});
  ASSERT_TRUE(hero->Move({12, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return w.agent->isOnOffMeshLink(); }, 6));
  // Gone before the hero's routine has looked at it.
  fp::Object::DestroyImmediate(link->gameObject());
  // The agent still counts itself on the link after the component is gone, and this is the state
  // the hero has to cope with.
  ASSERT_TRUE(w.agent->isOnOffMeshLink());
  const fp::Vector3 at = hero->transform()->position();
  w.world().Step(5);
  // One report for each of the five frames: the hero stays on the spot and does not jump across as
  // it does with an unknown area.
  EXPECT_EQ(w.log().Count("[ERROR] [HERO] Link is null"), 5);
  EXPECT_LT(glm::length(hero->transform()->position() - at), 1e-4f);
}

// Doors on either side of the gap: A on floor A facing +x (the hero walks into it
// eastwards), B on island B facing -x. A lists B, so the link runs from A to B.
class HeroDoorCrossing : public HeroActions {
protected:
  HeroDoorCrossing() {
    controller = DoorController();
    a = MakeDoor("Door A", {4.4f, 0, 0}, 90);
    b = MakeDoor("Door B", {8.6f, 0, 0}, -90);
    // Set while both doors are still inactive, so that the list is in place when they come alive
    // and the link is made. A names B and not the other way round, which decides the link's
    // direction.
    a->others = {b};
    a->gameObject()->SetActive(true);
    b->gameObject()->SetActive(true);
    w.world().Step();
  }

  static fp::AnimatorController* DoorController() {
    auto* c = fp::Asset::CreateInstance<fp::AnimatorController>();
    c->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    fp::AnimatorControllerParameter locked;
    locked.name = "Locked";
    locked.type = fp::AnimatorControllerParameterType::Bool;
    c->parameters = {locked};
    fp::AnimatorControllerLayer layer;
    layer.name = "Base";
    fp::AnimatorState opened, closed;
    opened.name = "Opened";
    closed.name = "Closed";
    layer.states = {opened, closed};
    c->layers = {layer};
    c->Compile();
    return c;
  }

  Door* MakeDoor(const std::string& name, const fp::Vector3& at, float yaw) {
    fp::GameObject* go = fp::GameObject::Create(name);
    // Inactive until the fixture has linked the doors. A yaw of 90 turns the forward axis from +z
    // to +x, and -90 turns it to -x.
    go->SetActive(false);
    go->transform()->SetPositionAndRotation(at, fp::math::Euler(0, yaw, 0));
    fp::GameObject* pivot = fp::GameObject::CreateChild("Pivot", go->transform());
    auto* anim = go->AddComponent<fp::Animator>();
    anim->SetController(controller);
    Door* door = go->AddComponent<Door>();
    door->m_Pivot = pivot->transform();
    door->m_Animator = anim;
    return door;
  }

  fp::AnimatorController* controller = nullptr;
  Door* a = nullptr;
  Door* b = nullptr;
};

TEST_F(HeroDoorCrossing, FromTheEndDoorToTheStartDoorInTimeWithBothDoorsHeld) {
  ASSERT_EQ(DoorLink::Instances().size(), 1u);
  DoorLink* link = DoorLink::Instances()[0].get();
  ASSERT_EQ(link->start(), a);
  ASSERT_EQ(link->end(), b);

  fp::audio::AudioClip* enter = HeroWorld::Clip("Enter");
  fp::audio::AudioClip* leave = HeroWorld::Clip("Leave");
  // The hero starts on island B, so it takes the link against its direction, from end() to
  // start().
  Hero* hero = w.SpawnHero({12, 0, 0}, [&](Hero& h) {
    h.m_EnteringDoorSounds = {enter};
    h.m_ExitingDoorSounds = {leave};
  });
  Grounded* grounded = hero->GetComponent<Grounded>();
  ASSERT_TRUE(hero->Move({0, 0, 0}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return hero->isLockedInAnimation(); }, 6));

  // Entering B: the hero walks along B's forward axis (-x) from B's pivot.
  EXPECT_NEAR(hero->moveDirection().x, -1.0f, 1e-4f);
  EXPECT_NEAR(hero->transform()->position().x, 8.6f, 0.2f);
  EXPECT_TRUE(a->dontUpdate() && b->dontUpdate());
  EXPECT_FALSE(grounded->enabled());
  EXPECT_EQ(HeroWorld::Emitters(enter), 1);
  EXPECT_EQ(HeroWorld::Emitters(leave), 0);
  // A lock change now is held back until the hero is through.
  a->SetIsLocked(true);

  // The frame on which the wait above ended already belongs to the walk in, hence the start at 1.
  int walkIn = 1, pause = 0, walkOut = 0;
  float previousX = hero->transform()->position().x;
  bool jumped = false;
  while (hero->isLockedInAnimation() && walkIn + pause + walkOut < 200) {
    w.world().Step();
    const float x = hero->transform()->position().x;
    // From B's pivot at 8.6 the x falls below 6 when the hero is moved to A's side, where it
    // reappears near 4.4 + 0.5 = 4.9.
    if (!jumped && x < 6.0f) {
      jumped = true;
      // Reappears half a unit inside A (towards the gap) and walks out along -x.
      EXPECT_GT(x, 4.7f);
      EXPECT_EQ(HeroWorld::Emitters(leave), 1);
    }
    if (!hero->isLockedInAnimation()) break;
    // Frames are sorted by position: those from the jump on are walking out, an unchanged x before
    // it is the pause, and the rest are walking in.
    if (jumped)
      ++walkOut;
    else if (x == previousX)
      ++pause;
    else
      ++walkIn;
    EXPECT_FALSE(a->m_Animator->GetBool("Locked")) << "door A does not change while the hero passes";
    EXPECT_NEAR(hero->moveDirection().x, -1.0f, 1e-4f);
    previousX = x;
  }
  ASSERT_TRUE(jumped);
  const float dt = w.dt();
  EXPECT_NEAR(walkIn * dt, 0.5f, 2.5f * dt);
  EXPECT_NEAR(pause * dt, 0.2f, 1.5f * dt);
  // The loop breaks before counting the frame that frees the hero, so one is added back. In all
  // the crossing takes about 0.5 + 0.2 + 0.5 = 1.2 s.
  EXPECT_NEAR((walkOut + 1) * dt, 0.5f, 2.5f * dt);

  // Through: the doors catch up, the hero is free and on the floor again.
  EXPECT_FALSE(a->dontUpdate() || b->dontUpdate());
  // The lock set on A during the crossing reaches its animator now that dontUpdate is off.
  EXPECT_TRUE(a->m_Animator->GetBool("Locked"));
  EXPECT_TRUE(grounded->enabled());
  EXPECT_FALSE(w.agent->isOnOffMeshLink());
  EXPECT_LT(hero->transform()->position().x, 5.0f);
  ASSERT_TRUE(w.StepUntil([&] { return !(w.agent->remainingDistance() > w.agent->stoppingDistance()); }, 6));
  EXPECT_LT(glm::length(hero->transform()->position()), 0.1f);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game
