// The key in the hero's hands looks like the key it picked up: the key prop
// takes the picked key's sprite (its id's colour and shape), key after key.
#include "tests/game/level/HeroWorld.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/level/Door.h"
#include "game/level/Key.h"

#include <gtest/gtest.h>

namespace fp::game {
namespace {

using test::HeroWorld;

class HeldKey : public ::testing::Test {
protected:
  HeldKey() {
    w.FloorA();
    w.Build();
    texture = fp::Texture2D::Create(12, 4);
    gold = fp::Sprite::Create(texture, {0, 0, 4, 4});
    teal = fp::Sprite::Create(texture, {4, 0, 4, 4});
    coral = fp::Sprite::Create(texture, {8, 0, 4, 4});
  }
  ~HeldKey() override {
    for (fp::Object* o : std::initializer_list<fp::Object*>{gold, teal, coral, texture}) fp::Object::DestroyImmediate(o);
  }

  // A key as the level's key template has it: the sprite on a child object.
  Key* KeyAt(const fp::Vector3& at, int id, fp::Sprite* look) {
    Key* key = w.Trigger<Key>("Key", at);
    key->Id = id;
    if (look) fp::GameObject::CreateChild("Sprite", key->transform())->AddComponent<fp::SpriteRenderer>()->SetSprite(look);
    return key;
  }

  // The hero with a key prop that shows the gold key until told otherwise.
  Hero* SpawnHero(const fp::Vector3& at) {
    Hero* hero = w.SpawnHero(at);
    prop = w.keyProp->AddComponent<fp::SpriteRenderer>();
    prop->SetSprite(gold);
    return hero;
  }

  bool WalkAndPick(Hero* hero, const fp::Vector3& to) {
    if (!hero->Move(to, false, false)) return false;
    return w.StepUntil([&] { return hero->holdingKey() && !hero->isLockedInAnimation(); }, 6);
  }

  HeroWorld w;
  fp::Texture2D* texture = nullptr;
  fp::Sprite* gold = nullptr;
  fp::Sprite* teal = nullptr;
  fp::Sprite* coral = nullptr;
  fp::SpriteRenderer* prop = nullptr;
};

TEST_F(HeldKey, ThePropShowsEachPickedKeysOwnSprite) {
  Key* tealKey = KeyAt({2, 0, 2}, 2, teal);
  Door* door = w.Trigger<Door>("Teal Door", {2, 0, -1});
  door->_id = 2;
  door->m_Pivot = door->transform();
  door->SetIsLocked(true);
  KeyAt({-2, 0, -2.5f}, 1, coral);
  Hero* hero = SpawnHero({-2, 0, 2});
  w.world().Step();

  ASSERT_TRUE(WalkAndPick(hero, {2, 0, 2}));
  ASSERT_EQ(hero->holdingKey(), tealKey);
  EXPECT_TRUE(w.keyProp->activeSelf());
  EXPECT_EQ(prop->sprite(), teal) << "the teal key in the hand, not the gold one";

  // The teal key opens the teal door and is used up; the coral key comes next.
  ASSERT_TRUE(hero->Move({2, 0, -1}, false, false));
  ASSERT_TRUE(w.StepUntil([&] { return !door->isLocked(); }, 6));
  EXPECT_FALSE(w.keyProp->activeSelf());
  w.StepSeconds(1.0);
  ASSERT_TRUE(WalkAndPick(hero, {-2, 0, -2.5f}));
  EXPECT_EQ(hero->holdingKey()->Id, 1);
  EXPECT_TRUE(w.keyProp->activeSelf());
  EXPECT_EQ(prop->sprite(), coral);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

TEST_F(HeldKey, AKeyWithoutASpriteLeavesThePropAsItIs) {
  Hero* hero = SpawnHero({-2, 0, 0});
  w.world().Step();
  Key* plain = KeyAt({3, 0, 3}, -1, nullptr);
  hero->SetHoldingKey(plain);
  EXPECT_EQ(hero->holdingKey(), plain);
  EXPECT_EQ(prop->sprite(), gold);
  hero->SetHoldingKey(nullptr);
  EXPECT_EQ(prop->sprite(), gold);
  EXPECT_EQ(w.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game
