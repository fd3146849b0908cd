#include "tests/game/flow/FlowFixtures.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/EndScreen.h"
#include "game/progress/PackageDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/Locate/Localized.h"
#include "game/flow/EndMenu.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/TransitionFade.h"
#include "game/progress/ProgressTypes.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

namespace fp::game::test {
namespace {

// The left mouse button held from the next frame on, or let go.
void Button(fp::InputService& input, bool down) {
  if (down)
    input.state().Press(fp::KeyCode::Mouse0);
  else
    input.state().Release(fp::KeyCode::Mouse0);
}

// The shipped "End" scene with the game's progress and transition hooks, on a
// data folder of its own.
class ShippedEndTest : public ::testing::Test {
protected:
  ShippedEndTest() : dataDir(MakeDataDir()), world(Options(dataDir)) {
    fp::AssetDatabase::Install(world.engine());
    input = &fp::InputService::Install(world.engine(), {.settingsResource = ""});
    fp::AnimationService::Install(world.engine());
    RegisterProgressStartupHooks(world.engine());
    RegisterFlowStartupHooks(world.engine());
  }
  ~ShippedEndTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  static std::string MakeDataDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "flagpeak-end-test-XXXXXX").string();
    if (!mkdtemp(dir.data())) ADD_FAILURE() << "cannot make a data folder";
    return dir;
  }
  static fp::test::WorldOptions Options(const std::string& data) {
    RegisterGameTypes();
    fp::test::WorldOptions o;
    o.contentDir = FLAGPEAK_CONTENT_DIR;
    o.dataDir = data;
    return o;
  }
  void Tap() {
    Button(*input, true);
    world.Step(2);
    Button(*input, false);
    world.Step();
  }
  std::string Errors() const {
    std::string out;
    for (const fp::LogRecord& r : world.log().records())
      if (r.severity >= fp::LogSeverity::Warning) out += r.text + "\n";
    return out;
  }
  static const fp::Text* Label(const std::string& name) {
    for (fp::Text* t : fp::FindObjectsOfType<fp::Text>())
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }
  static std::string SpriteOf(const std::string& object) {
    fp::GameObject* go = fp::GameObject::Find(object);
    const fp::SpriteRenderer* r = go ? go->GetComponentInChildren<fp::SpriteRenderer>() : nullptr;
    return r && r->sprite() ? r->sprite()->name() : "?";
  }

  std::string dataDir;
  mutable fp::test::TestWorld world;
  fp::InputService* input = nullptr;
};

TEST_F(ShippedEndTest, TheSceneLivesAndATapOnceTheWordsShowLeavesForTheFirstLevel) {
  ASSERT_TRUE(world.Start("End")) << Errors();
  std::vector<EndScreen*> screens = fp::FindObjectsOfType<EndScreen>();
  ASSERT_EQ(screens.size(), 1u);
  EndScreen* end = screens.front();
  EXPECT_EQ(EndScreen::FirstLevel(), "L01");

  // The closing words start clear and fade in one after another.
  world.Step();
  const fp::Text* title = Label("Title");
  const fp::Text* tap = Label("Tap");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(tap, nullptr);
  EXPECT_LT(title->color().a, 0.05f);
  EXPECT_LT(tap->color().a, 0.05f);

  // A press made before the words could be read does not count, even when
  // its release comes later.
  Button(*input, true);
  world.Step();
  world.StepSeconds(end->m_AcceptAfter);
  Button(*input, false);
  world.Step();
  EXPECT_FALSE(end->leaving());

  // Alive: the hero and the flag change frames, sparkles rise.
  std::set<std::string> hero, flag;
  for (int i = 0; i < 30; ++i) {
    hero.insert(SpriteOf("Hero"));
    flag.insert(SpriteOf("Summit Flag"));
    world.Step();
  }
  EXPECT_GE(hero.size(), 2u);
  EXPECT_GE(flag.size(), 3u);
  fp::GameObject* sparkles = fp::GameObject::Find("Sparkles");
  ASSERT_NE(sparkles, nullptr);
  EXPECT_FALSE(sparkles->GetComponent<fp::ParticleEmitter>()->particles().empty());
  world.StepSeconds(1.5);
  EXPECT_GT(title->color().a, 0.99f);
  EXPECT_GT(tap->color().a, 0.4f);

  // A tap: the transition covers the screen on its way to the first level.
  auto* fade = dynamic_cast<TransitionFade*>(Transition::current());
  ASSERT_NE(fade, nullptr);
  Tap();
  EXPECT_TRUE(end->leaving());
  EXPECT_TRUE(fade->closing);
  EXPECT_EQ(fade->sceneNames, std::vector<std::string>{"L01"});
  EXPECT_FALSE(world.log().Contains("[END]", fp::LogSeverity::Warning));
}

// After a package that another follows, the scene says so and a tap leads on to
// the next package's first level; after the last one it is the end, and back to
// the first level.
TEST_F(ShippedEndTest, AfterAPackageAnotherFollowsATapLeadsOnToIt) {
  ASSERT_TRUE(world.Start("End")) << Errors();
  struct Case {
    const char* finished;
    const char* title;
    const char* next;
  };
  const Case cases[] = {{"Meadow", "END_PACKAGE_TITLE", "L09"}, {"Quarry", "END_TITLE", "L01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finished);
    EndMenu::PlayedPack = PackageDataHelper::GetPackageDataByName(c.finished);
    ASSERT_TRUE(EndMenu::PlayedPack);
    ASSERT_TRUE(fp::SceneManager::LoadScene("End"));
    world.Step();
    EXPECT_EQ(Label("Title")->text(), Locate::Localized::GetString(c.title));
    world.StepSeconds(2.0);
    auto* fade = dynamic_cast<TransitionFade*>(Transition::current());
    ASSERT_NE(fade, nullptr);
    Tap();
    EXPECT_EQ(fade->sceneNames, std::vector<std::string>{c.next});
    world.StepSeconds(3.0);  // the transition's way there and back
  }
  EndMenu::PlayedPack = nullptr;
  EXPECT_EQ(Errors(), "");
}

// Without any package there is nowhere to go: the scene says so and stays.
TEST_F(FlowTest, EndScreenWithoutPackagesLogsAndStays) {
  ASSERT_TRUE(world.Start("A"));
  MakeReadyFade(0.5f);
  EndScreen* end = world.Spawn<EndScreen>("End Screen");
  end->m_AcceptAfter = 0.0f;
  EXPECT_EQ(EndScreen::FirstLevel(), "");
  Button(*input, true);
  world.Step();
  Button(*input, false);
  world.Step();
  EXPECT_FALSE(end->leaving());
  EXPECT_TRUE(world.log().Contains("No package lists a level", fp::LogSeverity::Error));
  world.StepSeconds(1.0);
  EXPECT_EQ(ActiveScene(), "A");
}

}  // namespace
}  // namespace fp::game::test
