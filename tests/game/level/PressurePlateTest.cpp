// Pressure plates: the timing of presses and releases, fed contacts directly,
// and the contacts the physics world sends for boxes and the hero.
#include "engine/assets/Asset.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Door.h"
#include "game/level/GameConstants.h"
#include "game/level/LevelTypes.h"
#include "game/level/PressurePlate.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fp::game {
namespace {

// Drives a plate wired to one locked door and judges it by its pressed state, its timer image and
// how often the door changed. PlateWorld owns the engine world, builds the door and the plate, and
// counts flips in its own Step, so tests that check flips must step through it and not through the
// world. The timing cases run without physics and call the trigger handlers themselves; the box
// and hero tests install physics, lay a floor and move bodies. Each case gets a fresh PlateWorld,
// so no press or count carries over.
constexpr double kFrame = 1.0 / 30.0;

// A plate driving one locked door, so each commit shows as a flip.
class PlateWorld {
public:
  explicit PlateWorld(bool physics) {
    RegisterLevelTypes();
    if (physics) fp::PhysicsWorld::Install(world_.engine());
    world_.AddScene("Level");
    world_.Start("Level");
    auto* constants = fp::Asset::CreateInstance<GameConstants>();
    constants->SetName("Game Constants");
    // No reference to the constants is kept here, so the flag stops an unused-asset sweep from
    // dropping them.
    constants->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    door = world_.Spawn<Door>("Door");
    // Locked before the first Step, so this change is not counted as a flip.
    door->SetIsLocked(true);
  }

  // The plate at the origin; `trigger` gives it a trigger volume over it as the
  // plate's template has. `timer` adds the fill image.
  PressurePlate* Plate(bool once, float unpressDelay, bool timer, bool trigger = false) {
    fp::GameObject* go = fp::GameObject::Create("Pressure Plate");
    // Inactive until its fields, door and image are set, so the plate wakes with its final setup
    // and not with defaults.
    go->SetActive(false);
    if (trigger) {
      auto* box = go->AddComponent<fp::BoxCollider>();
      box->SetIsTrigger(true);
      // Half the 0.6 height, so the volume spans y from 0 to 0.6, and 0.45 either way in x and z.
      box->SetCenter({0, 0.3f, 0});
      box->SetSize({0.9f, 0.6f, 0.9f});
    }
    plate = go->AddComponent<PressurePlate>();
    plate->once = once;
    plate->unpressDelay = unpressDelay;
    plate->doors = {door};
    if (timer) {
      fp::GameObject* t = fp::GameObject::CreateChild("Timer", go->transform());
      t->AddComponent<fp::RectTransform>();
      image = t->AddComponent<fp::ui::Image>();
      image->SetType(fp::ui::ImageType::Filled);
      plate->m_Timmer = image;
    }
    go->SetActive(true);
    return plate;
  }

  // One step, counting the door's flips.
  void Step() {
    // A change made between steps is missed, and two changes within one step cancel out.
    const bool locked = door->isLocked();
    world_.Step();
    if (door->isLocked() != locked) ++flips;
  }
  // Tests `done` before each step and once more after the last, so a condition met by the final
  // step still counts. Time is counted as kFrame per step, not read from the engine. A `done` that
  // stays false makes it a plain wait: 0.3 s is about nine steps.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  fp::test::TestWorld& world() { return world_; }
  Door* door = nullptr;
  PressurePlate* plate = nullptr;
  fp::ui::Image* image = nullptr;
  int flips = 0;

private:
  fp::test::TestWorld world_;
};

// Contacts fed at set times (seconds from the start), the plate's state read at
// others. A contact is a collider of its own object, away from everything.
TEST(PressurePlate, PressesAndReleasesOnTime) {
  struct Event {
    double at;
    char contact;  // 'A' or 'B'
    bool enters;
  };
  struct Check {
    double at;
    bool pressed;
    // Only for cases with a release delay: the others get no image, and w.image would be null.
    float fill = -1;  // < 0: not checked
  };
  struct Case {
    const char* name;
    bool once;
    float unpressDelay;
    std::vector<Event> events;
    std::vector<Check> checks;
    // Catches a release and new press that fall between two checks.
    int flips;  // commits, each flipping the door
  };
  // The expected fill is the share of the delay still left: with a delay of 2 and the contact gone
  // at 1, it is 1 - 1/2 = 0.5 at 2.
  const std::vector<Case> cases = {
      {"a contact shorter than its debounce", false, 0, {{0, 'A', true}, {0.1, 'A', false}}, {{0.8, false}}, 0},
      {"debounce then the press delay", false, 0, {{0, 'A', true}}, {{0.3, false}, {0.48, true}}, 1},
      {"released at once when it leaves", false, 0, {{0, 'A', true}, {1, 'A', false}}, {{0.95, true}, {1.1, false}}, 2},
      {"two contacts: the plate waits for the last",
       false,
       0,
       {{0, 'A', true}, {0.1, 'B', true}, {1, 'A', false}, {1.5, 'B', false}},
       {{1.4, true}, {1.6, false}},
       2},
      {"released after its delay, the timer draining",
       false,
       1,
       {{0, 'A', true}, {1, 'A', false}},
       {{0.95, true, 1}, {1.5, true, 0.5f}, {1.9, true}, {2.1, false, 0}},
       2},
      {"a contact that comes back cancels the release",
       false,
       2,
       {{0, 'A', true}, {1, 'A', false}, {2, 'A', true}},
       {{1.98, true, 0.5f}, {2.5, true, 1}, {3.3, true}, {5, true, 1}},
       1},
      {"leaving while the press is pending cancels it", false, 0, {{0, 'A', true}, {0.3, 'A', false}},
       {{0.6, false}, {2, false}}, 0},
      {"once pressed, for good", true, 0, {{0, 'A', true}, {1, 'A', false}}, {{1.5, true}, {3, true}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlateWorld w(false);
    const bool timer = c.unpressDelay > 0;
    PressurePlate* plate = w.Plate(c.once, c.unpressDelay, timer);
    fp::Collider* a = w.world().Spawn<fp::BoxCollider>("A");
    fp::Collider* b = w.world().Spawn<fp::BoxCollider>("B");
    a->transform()->SetPosition({20, 0, 0});
    b->transform()->SetPosition({-20, 0, 0});
    size_t nextEvent = 0, nextCheck = 0;
    // Ends when the checks run out, so an event due after the last check's frame would not be fed.
    for (int frame = 0; nextCheck < c.checks.size(); ++frame) {
      const double now = frame * kFrame;
      // An entry is due on the first frame at or after its time; 1e-9 absorbs rounding. Events go
      // before checks: the check at 1.98 falls on frame 60 (2.0 s), just after the contact's
      // return at 2 is fed, and still expects 0.5 because no step has run since.
      while (nextEvent < c.events.size() && c.events[nextEvent].at <= now + 1e-9) {
        const Event& e = c.events[nextEvent++];
        fp::Collider* other = e.contact == 'A' ? a : b;
        if (e.enters)
          plate->OnTriggerEnter(other);
        else
          plate->OnTriggerExit(other);
      }
      while (nextCheck < c.checks.size() && c.checks[nextCheck].at <= now + 1e-9) {
        const Check& k = c.checks[nextCheck++];
        SCOPED_TRACE(k.at);
        EXPECT_EQ(plate->isPressed(), k.pressed);
        if (k.fill >= 0) {
          EXPECT_NEAR(w.image->fillAmount(), k.fill, 0.05f);
        }
      }
      w.Step();
    }
    EXPECT_EQ(w.flips, c.flips);
  }
}

TEST(PressurePlate, TheTimerIsShownOnlyForADelayedRelease) {
  for (float delay : {0.0f, 1.5f}) {
    PlateWorld w(false);
    w.Plate(false, delay, true);
    // Both runs supply an image, so the delay alone decides; read before any step, this is the
    // state straight after waking.
    EXPECT_EQ(w.image->gameObject()->activeSelf(), delay > 0);
    EXPECT_FLOAT_EQ(w.image->fillAmount(), 0);
  }
}

// What may rest on a plate: the game's boxes are dynamic bodies, and the hero a
// kinematic body with a trigger capsule (both as their templates have them).
fp::GameObject* MakeBox(const fp::Vector3& at) {
  fp::GameObject* go = fp::GameObject::Create("Box");
  go->SetLayer(8);
  go->transform()->SetPosition(at);
  auto* body = go->AddComponent<fp::Rigidbody>();
  body->SetConstraints(fp::RigidbodyConstraints::FreezeRotation);
  go->AddComponent<fp::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
  return go;
}

fp::GameObject* MakeHero(const fp::Vector3& at) {
  fp::GameObject* go = fp::GameObject::Create("Hero");
  go->SetLayer(2);
  go->transform()->SetPosition(at);
  auto* capsule = go->AddComponent<fp::CapsuleCollider>();
  // The plate's volume is a trigger too, so the hero's press depends on physics reporting trigger
  // against trigger.
  capsule->SetIsTrigger(true);
  capsule->SetCenter({0, 0.45f, 0});
  capsule->SetRadius(0.25f);
  capsule->SetHeight(0.9f);
  auto* body = go->AddComponent<fp::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  return go;
}

void MakeFloor() {
  fp::GameObject* go = fp::GameObject::Create("Floor");
  go->transform()->SetPosition({0, -0.1f, 0});
  go->AddComponent<fp::BoxCollider>()->SetSize({10, 0.2f, 10});
}

// Each way a resting box can stop resting on the plate releases it.
TEST(PressurePlate, ABoxOnThePlatePressesItAndEveryWayOfLeavingReleasesIt) {
  // Clear of the plate: the box's near face is at x = 2.6 and the trigger ends at 0.45. A height
  // of 0.4 rests the 0.8 cube on the floor.
  const fp::Vector3 aside{3, 0.4f, 0};
  const std::vector<std::pair<const char*, std::function<void(fp::GameObject*)>>> leaves = {
      {"carried back to its start", [aside](fp::GameObject* box) { box->transform()->SetPosition(aside); }},
      {"destroyed", [](fp::GameObject* box) { fp::Object::Destroy(box); }},
      {"deactivated", [](fp::GameObject* box) { box->SetActive(false); }},
      {"its collider disabled", [](fp::GameObject* box) { box->GetComponent<fp::BoxCollider>()->SetEnabled(false); }},
  };
  for (const auto& [how, leave] : leaves) {
    SCOPED_TRACE(how);
    PlateWorld w(true);
    MakeFloor();
    PressurePlate* plate = w.Plate(false, 0, false, true);
    fp::GameObject* box = MakeBox(aside);
    w.StepUntil([] { return false; }, 0.3);
    ASSERT_FALSE(plate->isPressed());  // resting beside it
    // Its underside starts at 1.1, so it falls 0.5 before meeting the trigger; the 1.5 s limit
    // covers that fall plus the debounce and press delay.
    box->transform()->SetPosition({0, 1.5f, 0});  // dropped onto it
    ASSERT_TRUE(w.StepUntil([plate] { return plate->isPressed(); }, 1.5));
    // Time to settle: a box at rest must keep the plate down.
    w.StepUntil([] { return false; }, 0.5);
    ASSERT_TRUE(plate->isPressed());
    leave(box);
    EXPECT_TRUE(w.StepUntil([plate] { return !plate->isPressed(); }, 0.3));
    EXPECT_TRUE(plate->contacts().empty());
    // One press and one release; a flicker on landing would raise the count.
    EXPECT_EQ(w.flips, 2);
  }
}

TEST(PressurePlate, TheHeroWalkingOnAndOffPressesAndReleasesIt) {
  PlateWorld w(true);
  MakeFloor();
  PressurePlate* plate = w.Plate(false, 0, false, true);
  fp::GameObject* hero = MakeHero({-2, 0, 0});
  w.StepUntil([] { return false; }, 0.3);
  ASSERT_FALSE(plate->isPressed());
  // With radius 0.25 the capsule meets the trigger's edge at about x = -0.7, some seven steps
  // before the centre.
  for (float x = -2; x <= 0; x += 0.1f) {  // walks on at 3 m/s
    hero->transform()->SetPosition({x, 0, 0});
    w.Step();
  }
  EXPECT_TRUE(w.StepUntil([plate] { return plate->isPressed(); }, 1.0));
  hero->transform()->SetPosition({2, 0, 0});
  EXPECT_TRUE(w.StepUntil([plate] { return !plate->isPressed(); }, 0.3));
}

}  // namespace
}  // namespace fp::game
