// The intro: a GIF played once into a raw image, skippable after its first
// second, then the checkpoint level (or the first level) or the authored next
// scenes. On tests/data/packages (Meadow: L01 L02; Forest: L03 L02 L04; "Title"
// and "HUD_Mobile" in no package), the intro on "Title", with no transition
// object (changes load at once).

#include "engine/assets/BinaryAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/AssetDatabase.h"
#include "game/GifDecoder/GifFrameReader.h"
#include "game/GifDecoder/GifMemoryStream.h"
#include "game/GifDecoder/GifTexture.h"
#include "game/flow/Intro.h"
#include "game/progress/LevelDataHelper.h"
#include "tests/game/flow/PackagesWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fp::game::test {
namespace {

// A 1 x 1 GIF of `frames` frames of `delayCs` hundredths of a second each.
std::vector<uint8_t> Gif(int frames, int delayCs) {
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 200, 40, 40, 40, 120, 200};
  for (int i = 0; i < frames; ++i) {
    const std::vector<uint8_t> frame = {0x21, 0xF9, 4, 1 << 2, uint8_t(delayCs), uint8_t(delayCs >> 8), 0, 0,
                                        0x2C, 0,    0, 0,      0,             1,                    0, 1, 0, 0,
                                        2,    2,    0x44, 0x01, 0};
    b.insert(b.end(), frame.begin(), frame.end());
  }
  b.push_back(0x3B);
  return b;
}

using Loads = std::vector<std::string>;

class IntroTest : public ::testing::Test {
protected:
  // Starts on "Title" with the checkpoint at `checkpoint` ("" for none) on a
  // phone or a desktop, and puts an intro there playing `gif`.
  void Begin(const std::string& checkpoint, bool mobile, std::vector<uint8_t> gif) {
    packages = std::make_unique<PackagesWorld>(
        std::vector<std::string>{"Title", "HUD_Mobile", "L01", "L02", "L03", "L04", "L05"});
    world = packages->world.get();
    world->engine().app().platform = mobile ? fp::RuntimePlatform::Android : fp::RuntimePlatform::LinuxPlayer;
    ASSERT_TRUE(world->Start("Title"));
    if (checkpoint.empty())
      LevelDataHelper::ClearCheckpoint();
    else
      LevelDataHelper::SetCheckpoint(checkpoint);
    fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
        [this](fp::Scene s, fp::LoadSceneMode m) {
          loads.push_back(s.name() + (m == fp::LoadSceneMode::Additive ? "+" : ""));
        }));
    fp::GameObject* go = fp::GameObject::Create("Intro");
    go->SetActive(false);
    go->AddComponent<fp::RectTransform>();
    image = go->AddComponent<fp::RawImage>();
    sound = go->AddComponent<fp::audio::AudioSource>();
    sound->volume = 0.8f;
    intro = go->AddComponent<Intro>();
    if (!gif.empty()) {  // none: authored without an animation
      gifAsset = fp::Asset::CreateInstance<fp::BinaryAsset>();
      gifAsset->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
      gifAsset->SetBytes(std::move(gif));
      intro->introAnimation = gifAsset;
    }
    skip = fp::Texture2D::Create(4, 4);
    skip->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    intro->skipImage = skip;
    intro->image = image;
    intro->NextScene = {"L05", "HUD_Mobile"};
    start = fp::Time::time();
    go->SetActive(true);
    world->Step();  // its Start
  }
  void TearDown() override {
    intro.Reset();
    packages.reset();
    loads.clear();
  }

  // Frame by frame until `seconds` of game time since the start; a frame being
  // decoded is waited for first, so reading costs one frame however slow this
  // machine is.
  void StepTo(double seconds) {
    while (fp::Time::time() - start < seconds) {
      if (intro.get() && intro->texture)
        if (GifDecoder* d = intro->texture->Decoder())
          for (int i = 0; i < 20000 && d->reading(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(100));
      world->Step();
    }
  }

  std::unique_ptr<PackagesWorld> packages;
  fp::test::TestWorld* world = nullptr;
  fp::Ref<Intro> intro;
  fp::RawImage* image = nullptr;
  fp::audio::AudioSource* sound = nullptr;
  fp::BinaryAsset* gifAsset = nullptr;
  fp::Texture2D* skip = nullptr;
  Loads loads;
  double start = 0;
};

constexpr const char* kWarning = "[WARN] [INTRO] Checkpoint is empty or invalid loading the frist level";

TEST_F(IntroTest, PlaysToItsEndThenGoesWhereThePlatformAndCheckpointSay) {
  struct Case {
    std::string checkpoint;
    bool mobile;
    Plataform straight;
    Loads loads;
    bool warns;
  };
  const Plataform both = Plataform(3);
  const Case cases[] = {
      {"", false, both, {"L01"}, true},  // a fresh install
      {"L04", false, both, {"L04"}, false},
      {"Nowhere", true, both, {"L01"}, true},
      {"L04", false, Plataform::Mobile, {"L05", "HUD_Mobile+"}, false},  // a desktop is not straight to game
      {"L04", true, Plataform::Any, {"L04"}, false},
      {"L04", true, Plataform::None, {"L05", "HUD_Mobile+"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("checkpoint \"" + c.checkpoint + (c.mobile ? "\" on a phone" : "\" on a desktop"));
    Begin(c.checkpoint, c.mobile, Gif(12, 10));  // about 1.3 s
    intro->m_StraightToGame = c.straight;
    EXPECT_EQ(fp::Time::targetFrameRate(), c.mobile ? 60 : 144);
    ASSERT_NE(intro->texture, nullptr);
    EXPECT_EQ(image->texture(), intro->texture->Texture());
    StepTo(1.1);
    EXPECT_FALSE(intro->leaving());
    EXPECT_TRUE(loads.empty());
    StepTo(2.3);  // ended, the skip picture shown for nextSceneAfter, gone
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(world->log().Contains(kWarning, fp::LogSeverity::Warning), c.warns);
    TearDown();
  }
}

TEST_F(IntroTest, SkipIsRefusedForTheFirstSecondThenLeavesAtOnceFadingTheSound) {
  Begin("L04", false, Gif(40, 10));  // four seconds
  intro->nextSceneAfter = 1.5f;     // long enough to watch the fade
  StepTo(0.6);
  intro->Skip();
  EXPECT_FALSE(intro->leaving());
  EXPECT_TRUE(intro->texture->isPlaying());
  StepTo(1.1);
  const float before = image->transform()->localScale().y;
  intro->Skip();
  EXPECT_TRUE(intro->leaving());
  EXPECT_EQ(intro->texture, nullptr);  // stopped and let go
  EXPECT_EQ(image->texture(), skip);
  // Both pictures are upright textures: the image is not turned over.
  EXPECT_EQ(image->transform()->localScale().y, before);
  StepTo(1.1 + 0.5);
  EXPECT_NEAR(sound->volume, 0.8f * 0.5f, 0.8f * 0.05f);
  StepTo(1.1 + 1.05);
  EXPECT_EQ(sound->volume, 0.0f);
  EXPECT_TRUE(loads.empty());
  StepTo(1.1 + 1.6);
  EXPECT_EQ(loads, (Loads{"L04"}));
}

TEST_F(IntroTest, AnAnimationShorterThanTheRefusalLeavesOnceAndAnUnskippableOneIgnoresSkip) {
  Begin("L04", false, Gif(3, 10));  // ends well inside skipAfter
  intro->nextSceneAfter = 2.0f;
  StepTo(0.7);
  EXPECT_TRUE(intro->leaving());
  StepTo(1.2);
  EXPECT_TRUE(intro->skiped);  // the end of the refusal does not allow skipping again
  intro->Skip();
  StepTo(3.5);
  EXPECT_EQ(loads, (Loads{"L04"}));
  TearDown();

  Begin("L04", false, Gif(40, 10));
  intro->skipiable = false;
  StepTo(1.5);
  intro->Skip();
  EXPECT_FALSE(intro->leaving());
  EXPECT_TRUE(intro->texture->isPlaying());
  EXPECT_EQ(sound->volume, 0.8f);
}

TEST_F(IntroTest, ABrokenOrMissingAnimationStillLeadsToTheGame) {
  std::vector<uint8_t> truncated = Gif(5, 10);
  truncated.resize(40);  // cut inside the first frame
  Begin("L04", false, {'G', 'I', 'F'});  // no header
  StepTo(0.7);
  EXPECT_EQ(loads, (Loads{"L04"}));
  EXPECT_TRUE(world->log().Contains("[ERROR] [GIF]", fp::LogSeverity::Error));
  TearDown();

  Begin("L04", false, truncated);
  StepTo(0.7);
  EXPECT_EQ(loads, (Loads{"L04"}));
  TearDown();

  Begin("L04", false, {});
  StepTo(0.7);
  EXPECT_EQ(loads, (Loads{"L04"}));
  EXPECT_TRUE(world->log().Contains("no intro animation to play", fp::LogSeverity::Warning));
}

}  // namespace
}  // namespace fp::game::test

namespace fp::game::test {
namespace {

// The shipped animation (tools/art/make_intro_gif.py) loads through its asset
// and decodes whole: 14 frames of 320 x 180, about two seconds, no fault.
TEST(IntroContent, TheShippedAnimationDecodesToItsEnd) {
  fp::test::WorldOptions options;
  options.contentDir = FLAGPEAK_CONTENT_DIR;
  fp::test::TestWorld world(options);
  fp::AssetDatabase::Install(world.engine());
  auto* gif = dynamic_cast<fp::BinaryAsset*>(fp::AssetDatabase::Current().LoadAsset("Art/Intro.json"));
  ASSERT_NE(gif, nullptr);
  ASSERT_TRUE(gif->loaded());
  GifFrameReader reader;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(gif->bytes());
  ASSERT_EQ(reader.Read(std::make_shared<GifMemoryStream>(bytes), "Art/Intro.gif"), GifFrameReader::STATUS_OK);
  EXPECT_EQ(reader.Width(), 320);
  EXPECT_EQ(reader.Height(), 180);
  int frames = 0;
  float seconds = 0;
  for (GifFrameReader::Step s; (s = reader.ReadNextFrame()) != GifFrameReader::Step::Trailer;) {
    ASSERT_EQ(s, GifFrameReader::Step::Image) << reader.error();
    ++frames;
    seconds += reader.Delay();
  }
  EXPECT_EQ(frames, 14);
  EXPECT_NEAR(seconds, 2.16f, 0.01f);
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game::test
