// What the player sees and hears in the first level as the content has it: the
// refused tap (its mark and sound, and how long the mark stays), the flag's
// hand-over at planting (never two flags, the hero drawn in front of the pole,
// opaque until its fade), and the completion's burst and chord.
#include "engine/animation/AnimationService.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/Shell/BoolVariable.h"
#include "game/level/Door.h"
#include "game/level/FlagPlace.h"
#include "game/level/GameConstants.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"
#include "tests/io/IoTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace fp::game {
namespace {

int Playing(const fp::audio::AudioClip* clip) {
  int n = 0;
  for (fp::audio::AudioSource* s : fp::FindObjectsOfType<fp::audio::AudioSource>())
    if (clip && s->clip.get() == clip && s->isPlaying()) ++n;
  return n;
}

// The hero's frames that show its own flag; every other frame of the planting
// and after shows none (tools/art/make_art.py hero_frames).
bool ShowsHeldFlag(const std::string& frame) {
  static const std::set<std::string> flagless = {"Hero_Plant_3", "Hero_Plant_4", "Hero_Plant_5", "Hero_Cheer_0",
                                                 "Hero_Cheer_1"};
  return !flagless.count(frame);
}

class FirstLevel : public ::testing::Test {
protected:
  FirstLevel() {
    RegisterGameTypes();
    fp::test::WorldOptions options;
    options.contentDir = FLAGPEAK_CONTENT_DIR;
    options.dataDir = data_.path();
    world_ = std::make_unique<fp::test::TestWorld>(options);
    fp::Engine& engine = world_->engine();
    fp::AssetDatabase::Install(engine);
    fp::NavigationService::Install(engine);
    fp::PhysicsWorld::Install(engine);
    fp::InputService::Install(engine);
    fp::EventSystem::Install(engine);
    fp::AnimationService::Install(engine);
    RegisterStartupHooks(engine);
    world_->Start("L01");
    world_->Step();
    logic = GameLogic::Instance();
    hero = logic ? logic->GetHero() : nullptr;
    place = fp::FindObjectOfType<FlagPlace>();
  }

  fp::test::TestWorld& world() { return *world_; }
  double now() const { return world_->engine().time().realtimeSinceStartup; }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = now() + seconds;
    while (!done()) {
      if (now() >= end) return false;
      world_->Step();
    }
    return true;
  }

  fp::SpriteRenderer* HeroArt() const {
    return hero->m_Animator->transform()->Find("Art")->gameObject()->GetComponent<fp::SpriteRenderer>();
  }
  std::string HeroFrame() const {
    const fp::Sprite* s = HeroArt()->sprite();
    return s ? s->name() : std::string();
  }
  fp::GameObject* PlantedFlag() const { return place->m_Flag->gameObject(); }

  // Opens every door and sends the hero to the flag place.
  void WalkToTheFlag() {
    for (Door* door : fp::FindObjectsOfType<Door>()) door->SetIsLocked(false);
    world_->Step();
    ASSERT_TRUE(hero->Move(place->transform()->position(), false, false));
    ASSERT_TRUE(StepUntil([&] { return hero->isPlanting(); }, 30)) << "the hero reaches the flag place";
  }

  fp::test::TempFolder data_;
  std::unique_ptr<fp::test::TestWorld> world_;
  GameLogic* logic = nullptr;
  Hero* hero = nullptr;
  FlagPlace* place = nullptr;
};

TEST_F(FirstLevel, ARefusedTapShowsOneLargeMarkForAboutTwoSecondsAndSoundsOnce) {
  ASSERT_TRUE(hero && place);
  ASSERT_FALSE(hero->m_RefusedSounds.empty());
  const fp::audio::AudioClip* refused = hero->m_RefusedSounds.front().get();
  ASSERT_TRUE(refused && refused->loaded());

  // The flag waits behind the locked gate.
  EXPECT_FALSE(hero->Move(place->transform()->position(), true, false));
  fp::ParticleEmitter* marks = hero->m_QuestionMarks.get();
  EXPECT_EQ(marks->particleCount(), 1);
  world().Step();
  EXPECT_EQ(Playing(refused), 1);
  std::vector<fp::ParticleBillboard> shown;
  world().StepSeconds(0.3);
  marks->Billboards(shown);
  ASSERT_EQ(shown.size(), 1u);
  // As wide as the hero (its body is about 0.8 units), over its head.
  EXPECT_GE(shown[0].size, 0.7f);
  EXPECT_GT(shown[0].position.y, hero->transform()->position().y + 1.2f);

  world().StepSeconds(1.3);
  EXPECT_EQ(marks->particleCount(), 1) << "still there 1.6 s after the tap";
  shown.clear();
  marks->Billboards(shown);
  EXPECT_GT(shown[0].color.a, 0.3f);
  world().StepSeconds(0.4);
  EXPECT_EQ(marks->particleCount(), 0) << "gone 2 s after the tap";
  EXPECT_EQ(Playing(refused), 0) << "a short sound";
}

TEST_F(FirstLevel, PlantingHandsTheFlagOverWithTheHeroInFrontAndOpaqueUntilItsFade) {
  ASSERT_TRUE(hero && place);
  WalkToTheFlag();
  EXPECT_TRUE(hero->haveFlag());
  EXPECT_FALSE(PlantedFlag()->activeInHierarchy());

  // Frame by frame through the planting: never two flags at once; the hand-over
  // comes within the clip, the hero opaque through it and m_FadeDelay beyond.
  const double start = now();
  double handOver = -1;
  bool heldSeen = false;
  int both = 0;
  while (now() - start < 3.0) {
    world().Step();
    const bool held = ShowsHeldFlag(HeroFrame()) && HeroArt()->color().a > 0.01f;
    const bool planted = PlantedFlag()->activeInHierarchy();
    heldSeen = heldSeen || (held && !planted);
    if (held && planted) ++both;
    if (handOver < 0 && !hero->haveFlag()) {
      handOver = now();
      EXPECT_FALSE(place->isEmpty());
      EXPECT_FALSE(hero->isPlanting());
    }
    if (handOver >= 0 && now() - handOver < hero->m_FadeDelay - 0.05) {
      EXPECT_FLOAT_EQ(HeroArt()->color().a, 1.0f) << "opaque until the fade, " << now() - handOver << " s after";
    }
  }
  EXPECT_TRUE(heldSeen) << "the hero shows its flag before planting it";
  EXPECT_EQ(both, 0) << "frames showing the held flag and the planted one";
  ASSERT_GE(handOver, 0);
  EXPECT_LT(handOver - start, 0.6) << "the hand-over belongs to the planting clip";
  EXPECT_LT(HeroArt()->color().a, 0.05f) << "faded out in the end";

  // Drawn in front of the pole: nearer in the sprite order, and standing nearer
  // the camera, beside the pole on the side of the flag hand.
  fp::SortingGroup* group = hero->m_Animator->GetComponent<fp::SortingGroup>();
  fp::SpriteRenderer* flag = PlantedFlag()->GetComponent<fp::SpriteRenderer>();
  ASSERT_TRUE(group && flag);
  EXPECT_GT(group->sortingOrder(), flag->sortingOrder());
  fp::Transform* cam = fp::Camera::main()->transform();
  const fp::Vector3 h = cam->InverseTransformPoint(hero->transform()->position());
  const fp::Vector3 p = cam->InverseTransformPoint(place->flagPosition());
  EXPECT_LT(glm::length(hero->transform()->position() - cam->position()),
            glm::length(place->flagPosition() - cam->position()));
  const float hand = hero->m_Animator->transform()->localScale().x < 0 ? -1.0f : 1.0f;
  EXPECT_NEAR((p.x - h.x) * hand, hero->m_PlantOffset.x, 0.05f) << "the pole where the art's hand is";
}

TEST_F(FirstLevel, CompletionBurstsAtTheFlagAndSoundsTheChordOnceBeforeTheNextLevel) {
  ASSERT_TRUE(hero && place);
  ASSERT_FALSE(place->m_CelebrationBursts.empty());
  ASSERT_FALSE(place->m_CompletionSounds.empty());
  const fp::audio::AudioClip* chord = place->m_CompletionSounds.front().get();
  ASSERT_TRUE(chord && chord->loaded());
  auto burstParticles = [&] {
    int n = 0;
    for (const auto& e : place->m_CelebrationBursts) n += e->particleCount();
    return n;
  };
  WalkToTheFlag();
  EXPECT_EQ(burstParticles(), 0);
  EXPECT_EQ(Playing(chord), 0);

  BoolVariable* over = GameConstants::Instance()->IsGameover.get();
  ASSERT_TRUE(StepUntil([&] { return over->Value(); }, 3));
  world().Step();
  const int burst = burstParticles();
  EXPECT_GE(burst, 20) << "a burst, not a trickle";
  EXPECT_EQ(Playing(chord), 1);
  // From the planted flag's pennant, over the hero's head.
  std::vector<fp::ParticleBillboard> shown;
  place->m_CelebrationBursts.front()->Billboards(shown);
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(glm::length(shown[0].position - (place->flagPosition() + fp::Vector3(0, 1.2f, 0))), 0.8f);

  // Once: no second burst or chord while the level lingers; all over before the
  // next level's fade has covered the screen (NextLevelDelay, then a 2 s fade).
  int most = burst;
  const double completed = now();
  while (now() - completed < 2.0) {
    world().Step();
    most = std::max(most, burstParticles());
    EXPECT_LE(Playing(chord), 1);
  }
  EXPECT_EQ(most, burst) << "no particles after the burst";
  EXPECT_EQ(burstParticles(), 0);
  EXPECT_EQ(fp::SceneManager::GetActiveScene().name(), "L01") << "still on the level while it celebrates";
}

}  // namespace
}  // namespace fp::game
