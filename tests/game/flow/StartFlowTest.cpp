// Where the start-up components send the player, by the checkpoint: the menus'
// continue button, the cover over the first level, the straight jump to the
// game, the scene list jump and the game-over screen. On tests/data/packages
// (Meadow: L01 L02; Forest: L03 L02 L04; "Title" and "HUD_Mobile" in no package),
// every scene built in code, with no transition object (changes load at once).

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/Shell/BoolVariable.h"
#include "game/flow/ContinueScript.h"
#include "game/flow/GameCoverControl.h"
#include "game/flow/GameoverControl.h"
#include "game/flow/JumpStraightToGame.h"
#include "game/flow/JumpToScene.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageDataHelper.h"
#include "tests/game/flow/PackagesWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fp::game::test {
namespace {

class StartFlow : public ::testing::Test {
protected:
  void SetUp() override {
    packages.reset();  // a case of a table starts afresh; one context at a time
    builders.clear();
    loads.clear();
    packages = std::make_unique<PackagesWorld>(
        std::vector<std::string>{"Title", "HUD_Mobile", "L01", "L02", "L03", "L04", "L05"},
        [this](const std::string& name) {
          if (auto it = builders.find(name); it != builders.end()) it->second();
        });
    world = packages->world.get();
    fp::SceneManager::sceneLoaded().Add(fp::Callback<fp::Scene, fp::LoadSceneMode>::Lambda(
        [this](fp::Scene s, fp::LoadSceneMode m) {
          loads.push_back(s.name() + (m == fp::LoadSceneMode::Additive ? "+" : ""));
        }));
  }
  void TearDown() override { packages.reset(); }
  // Starts at `scene` with the checkpoint at `checkpoint` ("" for none); the load
  // list then holds only what the components asked for.
  void StartAt(const std::string& scene, const std::string& checkpoint) {
    ASSERT_TRUE(world->Start(scene));
    if (checkpoint.empty())
      LevelDataHelper::ClearCheckpoint();
    else
      LevelDataHelper::SetCheckpoint(checkpoint);
    loads.clear();
  }
  template <class T>
  T* Spawn(const char* name = "Piece") {
    return fp::GameObject::Create(name)->AddComponent<T>();
  }

  std::map<std::string, std::function<void()>> builders;
  std::vector<std::string> loads;  // "L04", "HUD_Mobile+" (additive)
  std::unique_ptr<PackagesWorld> packages;
  fp::test::TestWorld* world = nullptr;
};

using Loads = std::vector<std::string>;

TEST_F(StartFlow, ContinueGoesToAValidCheckpointOrTheFirstLevelWithTheHudOnTop) {
  struct Case {
    std::string checkpoint, label, level;
  };
  const Case cases[] = {
      {"", "New game", "L01"},
      {"L04", "Continue", "L04"},
      {"Title", "New game", "L01"},    // a scene of the game, but in no package
      {"Nowhere", "New game", "L01"},  // no scene of the game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("checkpoint \"" + c.checkpoint + "\"");
    SetUp();
    StartAt("Title", c.checkpoint);
    auto* script = Spawn<ContinueScript>();
    auto* button = script->gameObject()->AddComponent<fp::Button>();
    auto* label = fp::GameObject::Create("Label")->AddComponent<fp::Text>();
    script->m_Button = button;
    script->m_Label = label;
    world->Step();
    EXPECT_EQ(label->text(), c.label);
    EXPECT_EQ(script->have, c.label == "Continue");
    button->Press();
    button->Press();  // a second click while the level loads is ignored
    world->Step(3);
    EXPECT_EQ(loads, (Loads{c.level, "HUD_Mobile+"}));
    world->Step(3);  // the HUD hook went with its first load
    fp::SceneManager::LoadScene("L05");
    EXPECT_EQ(loads, (Loads{c.level, "HUD_Mobile+", "L05"}));
    TearDown();
  }
}

TEST_F(StartFlow, TheCoverGoesToALaterCheckpointOrUncoversTheFirstLevel) {
  struct Case {
    std::string checkpoint;
    bool uncovers;
    bool warns;
  };
  const Case cases[] = {
      {"", true, false}, {"L01", true, false}, {"L04", false, false}, {"Nowhere", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("checkpoint \"" + c.checkpoint + "\"");
    SetUp();
    fp::Ref<BoolVariable> intro = BoolVariable::CreateInstance<BoolVariable>();
    builders["Title"] = [&] { Spawn<GameCoverControl>("Cover")->m_IsIntroAnimation = intro; };
    StartAt("L01", c.checkpoint);
    fp::SceneManager::LoadScene("Title", fp::LoadSceneMode::Additive);
    world->Step();
    auto* cover = fp::GameObject::Find("Cover")->GetComponent<GameCoverControl>();
    EXPECT_TRUE(intro->Value());  // set as the cover is made
    fp::PointerEventData click(nullptr);
    cover->OnPointerClick(click);
    cover->OnPointerClick(click);  // once
    world->Step();
    if (!c.uncovers) {
      EXPECT_EQ(loads, (Loads{"Title+", c.checkpoint}));
      // Gone with the scene change, the cover clears the flag a frame later.
      world->Step(3);
      EXPECT_FALSE(fp::SceneManager::GetSceneByName("Title").isLoaded());
      EXPECT_FALSE(intro->Value());
    } else {
      EXPECT_FALSE(intro->Value());
      world->StepSeconds(1.9);
      EXPECT_TRUE(fp::SceneManager::GetSceneByName("Title").isLoaded());
      world->StepSeconds(0.2);
      EXPECT_FALSE(fp::SceneManager::GetSceneByName("Title").isLoaded());
      EXPECT_TRUE(fp::SceneManager::GetSceneByName("L01").isLoaded());
      EXPECT_EQ(loads, (Loads{"Title+"}));
    }
    EXPECT_EQ(world->log().Contains("[Warn] [GameCoverControl] Checkpoint is empty or invalid, loading the frist level",
                                    fp::LogSeverity::Warning),
              c.warns);
    TearDown();
  }
}

// Loading the level under the cover made it the checkpoint: the cover gives back
// the one the intro saw (and clears it when there was none).
TEST_F(StartFlow, TheCoverGivesBackTheCheckpointTheIntroSaw) {
  for (const std::string before : {"L04", ""}) {
    SCOPED_TRACE("before \"" + before + "\"");
    SetUp();
    builders["Title"] = [&] { Spawn<GameCoverControl>("Cover"); };
    StartAt("L01", "L01");  // as the level's load leaves it
    GameCoverControl::NoteCheckpointBeforeCover(before);
    fp::SceneManager::LoadScene("Title", fp::LoadSceneMode::Additive);
    world->Step();
    EXPECT_EQ(LevelDataHelper::GetCheckpoint().value_or(""), before);
    // The note is read once: a later cover leaves the checkpoint alone.
    LevelDataHelper::SetCheckpoint("L02");
    fp::SceneManager::UnloadSceneAsync("Title");
    world->Step();
    fp::SceneManager::LoadScene("Title", fp::LoadSceneMode::Additive);
    world->Step();
    EXPECT_EQ(LevelDataHelper::GetCheckpoint().value_or(""), "L02");
    TearDown();
  }
}

TEST_F(StartFlow, JumpsGoToTheCheckpointTheFirstLevelOrTheirList) {
  StartAt("Title", "L04");
  Spawn<JumpStraightToGame>();
  world->Step(2);
  EXPECT_EQ(loads, (Loads{"L04"}));

  loads.clear();
  LevelDataHelper::SetCheckpoint("Title");  // in no package
  Spawn<JumpStraightToGame>();
  world->Step(2);
  EXPECT_EQ(loads, (Loads{"L01"}));

  loads.clear();
  Spawn<JumpToScene>()->m_Levels = {"L03", "HUD_Mobile"};
  world->Step(2);
  EXPECT_EQ(loads, (Loads{"L03", "HUD_Mobile+"}));
}

TEST_F(StartFlow, GameOverClearsTheCheckpointAndContinuesOnceAfterItsWait) {
  StartAt("L02", "L02");
  auto* over = Spawn<GameoverControl>();
  over->m_Wait = 1.0f;
  over->m_NextLevel = "Title";
  world->Step();
  EXPECT_EQ(LevelDataHelper::GetCheckpoint().value_or(""), "");
  EXPECT_FALSE(LevelDataHelper::HaveCheckpoint());
  over->Continue();
  over->Continue();  // while the first waits
  world->StepSeconds(0.9);
  EXPECT_TRUE(loads.empty());
  world->StepSeconds(0.2);
  EXPECT_EQ(loads, (Loads{"Title"}));
}

}  // namespace
}  // namespace fp::game::test
