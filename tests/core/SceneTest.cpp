/*
 * Checks the order of scene loads and unloads, and how the build list that names the loadable
 * scenes is read. The fixture registers four scenes, each creating one Recorder object, and adds
 * listeners that write scene events to the same journal as the object's lifecycle calls, so one
 * list shows how the two interleave. A load or unload is only requested by the call and takes
 * effect during a later step, so tests clear the journal, make the request, step, then compare.
 * The build list test works on the scene system directly, with files it writes to a temporary
 * folder.
 */
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fp;
using fp::test::Journal;
using fp::test::Recorder;
using fp::test::TestWorld;

namespace {

using Calls = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
  // The journal is one static list for the whole process, so entries of an earlier test would
  // otherwise still be in it.
  void SetUp() override {
    Journal().clear();
    for (const char* name : {"Intro", "L01", "L02", "HUD_Mobile"})
      world.AddScene(name, [n = std::string(name)](Scene) {
        auto* r = GameObject::Create(n + "Obj")->AddComponent<Recorder>();
        // Update and LateUpdate entries would add noise for every step; with them off, the journal
        // holds just lifecycle and scene events.
        r->recordFrames = false;
      });
    SceneManager::sceneLoaded().Add(Callback<Scene, LoadSceneMode>::Lambda([](Scene s, LoadSceneMode m) {
      Journal().push_back("loaded " + s.name() + (m == LoadSceneMode::Additive ? " +" : ""));
    }));
    SceneManager::sceneUnloaded().Add(
        Callback<Scene>::Lambda([](Scene s) { Journal().push_back("unloaded " + s.name()); }));
  }
  TestWorld world;
};

}  // namespace

TEST_F(SceneTest, AsyncLoadsCompleteOnLaterFramesInRequestOrder) {
  ASSERT_TRUE(world.Start("Intro"));
  world.Step();
  Journal().clear();
  AsyncOperation first = SceneManager::LoadSceneAsync("L01");
  AsyncOperation second = SceneManager::LoadSceneAsync("HUD_Mobile", LoadSceneMode::Additive);
  EXPECT_FALSE(first.isDone());
  // Each callback takes the next value of the shared counter, so the two results give the order of
  // completion even though both loads finish within one step.
  int order = 0, firstAt = 0, secondAt = 0;
  first.OnCompleted([&] { firstAt = ++order; });
  second.OnCompleted([&] { secondAt = ++order; });
  world.Step();
  EXPECT_TRUE(first.isDone());
  EXPECT_TRUE(second.isDone());
  EXPECT_EQ(firstAt, 1);
  EXPECT_EQ(secondAt, 2);
  // The old scene is unloaded before the new one loads; Awake/OnEnable come before sceneLoaded.
  EXPECT_EQ(Journal(), (Calls{"IntroObj.OnDisable", "IntroObj.OnDestroy", "unloaded Intro", "L01Obj.Awake",
                              "L01Obj.OnEnable", "loaded L01", "HUD_MobileObj.Awake", "HUD_MobileObj.OnEnable",
                              "loaded HUD_Mobile +"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "L01");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "HUD_Mobile");
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameHappensAtThatFramesAsyncStep) {
  ASSERT_TRUE(world.Start("Intro"));
  world.Step();
  auto* r = GameObject::Find("IntroObj")->GetComponent<Recorder>();
  // The request is made in the middle of Update, while the object making it belongs to the scene
  // that is about to go.
  r->onUpdate = [](Recorder&) { SceneManager::LoadScene("L02"); };
  Journal().clear();
  world.Step();
  // The caller finished its Update before its scene went away.
  EXPECT_EQ(Journal().front(), "IntroObj.OnDisable");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "L02");
}

TEST_F(SceneTest, UnknownNamesAreRefusedAndNothingChanges) {
  ASSERT_TRUE(world.Start("Intro"));
  world.Step();
  Journal().clear();
  EXPECT_FALSE(SceneManager::LoadScene("../../etc/passwd"));
  // A refused asynchronous load gives back an invalid operation, so a caller can tell at once
  // instead of waiting for a completion.
  EXPECT_FALSE(SceneManager::LoadSceneAsync("NoSuchScene").IsValid());
  world.Step();
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Intro");
  EXPECT_TRUE(world.log().Contains("Scene \"NoSuchScene\" couldn't be loaded because it is not in the build list",
                                   LogSeverity::Error));
}

TEST_F(SceneTest, UnloadingAnAdditiveSceneAndRootOrder) {
  ASSERT_TRUE(world.Start("L01"));
  AsyncOperation add = SceneManager::LoadSceneAsync("HUD_Mobile", LoadSceneMode::Additive);
  world.Step();
  Scene hud = SceneManager::GetSceneByName("HUD_Mobile");
  ASSERT_TRUE(hud.isLoaded());
  world.Step();
  Journal().clear();
  AsyncOperation gone = SceneManager::UnloadSceneAsync(hud);
  world.Step();
  EXPECT_TRUE(gone.isDone());
  EXPECT_FALSE(hud.isLoaded());
  EXPECT_EQ(hud.name(), "HUD_Mobile");  // handles still read after unloading
  EXPECT_EQ(Journal(), (Calls{"HUD_MobileObj.OnDisable", "HUD_MobileObj.OnDestroy", "unloaded HUD_Mobile"}));
  // L01 is the only scene left, and the refusal shows as an invalid operation.
  EXPECT_FALSE(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()).IsValid());  // the last one stays

  GameObject::Create("second");
  // Root objects are siblings within their scene. The order is L01Obj, second, third until index 0
  // moves third to the front and shifts the others back by one.
  GameObject::Create("third")->transform()->SetSiblingIndex(0);
  std::vector<std::string> names;
  for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(go->name());
  EXPECT_EQ(names, (std::vector<std::string>{"third", "L01Obj", "second"}));
}

TEST(BuildSettings, ReadsTheListAndNamesTheFaultyPath) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("fp_build_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before the next load reads it.
  auto write = [&](const std::string& text) { std::ofstream(dir / "BuildSettings.json") << text; };
  TestWorld world;
  SceneSystem& scenes = world.engine().scenes();

  write(R"({"scenes": ["Intro", {"name": "L01", "path": "Levels/L01.json"}]})");
  ASSERT_TRUE(scenes.LoadBuildSettings(dir.string()));
  ASSERT_EQ(scenes.buildList().size(), 2u);
  // An entry given as a bare name gets its path from that name, "Intro" becoming
  // "Scenes/Intro.json"; an object entry brings its own path.
  EXPECT_EQ(scenes.buildList()[0].path, "Scenes/Intro.json");
  EXPECT_EQ(scenes.buildList()[1].path, "Levels/L01.json");

  struct Case {
    const char* text;
    const char* fault;
  };
  // The expected text includes the place in the JSON, counted from zero: in ["A", 7] the number is
  // reported at /scenes/1.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"scenes": 3})", "/scenes: expected an array"},
      {R"({"scenes": ["A", 7]})", "/scenes/1: expected a scene name"},
      {R"({"scenes": [{"name": "A", "path": 1}]})", "/scenes/0/path: expected a string"},
      {R"({"scenes": ["A", "A"]})", "listed twice"},
  };
  for (const Case& c : cases) {
    write(c.text);
    // Without this, a message left by an earlier case could satisfy the checks below.
    world.log().Clear();
    EXPECT_FALSE(scenes.LoadBuildSettings(dir.string())) << c.text;
    EXPECT_TRUE(world.log().Contains((dir / "BuildSettings.json").string() + ": ")) << c.text;
    EXPECT_TRUE(world.log().Contains(c.fault)) << c.text;
    EXPECT_EQ(scenes.buildList().size(), 2u);  // a bad file leaves the list as it was
  }

  // A huge list: every name is found at its own index, a repeat far down is
  // still caught, and the index follows a list set from code.
  std::string big = R"({"scenes": [)";
  // The array is left open, as in {"scenes": ["S0","S1", so that the same text can be closed as it
  // is or with a repeated name added.
  for (int i = 0; i < 100000; ++i) big += (i ? ",\"S" : "\"S") + std::to_string(i) + "\"";
  write(big + "]}");
  ASSERT_TRUE(scenes.LoadBuildSettings(dir.string()));
  EXPECT_EQ(scenes.BuildIndexOf("S0"), 0);
  EXPECT_EQ(scenes.BuildIndexOf("S99999"), 99999);
  EXPECT_EQ(scenes.BuildIndexOf("S100000"), -1);
  write(big + R"(, "S3"]})");
  world.log().Clear();
  EXPECT_FALSE(scenes.LoadBuildSettings(dir.string()));
  // S0 to S99999 fill indices 0 to 99999, so the repeated S3 stands at index 100000.
  EXPECT_TRUE(world.log().Contains("/scenes/100000: scene \"S3\" is listed twice"));
  EXPECT_EQ(scenes.BuildIndexOf("S99999"), 99999);  // the good list stays, index and all
  // The new list replaces the old one entirely: S5 moves from index 5 to 1, and names only in the
  // old list are no longer found.
  scenes.SetBuildList({{"Menu", "Scenes/Menu.json"}, {"S5", "Scenes/S5.json"}});
  EXPECT_EQ(scenes.BuildIndexOf("S5"), 1);
  EXPECT_EQ(scenes.BuildIndexOf("S99999"), -1);
  fs::remove_all(dir);
}
