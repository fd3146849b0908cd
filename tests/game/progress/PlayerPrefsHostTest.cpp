// The store's hidden host: created by the start-up hook before the first scene,
// it flushes every 60 s of real time (also while the game is paused by a time
// scale of 0), on pause, on focus loss and at quit, and survives scene changes.

#include "ProgressTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"

namespace fp::test {
namespace {

using game::PlayerPrefs;

// Tests of the object that flushes the store while a game runs. StartGame opens a world, registers
// the game's start-up hooks and starts the first scene; tests then move time, send application
// events or end the world, and count saves in the log or decrypt the file. The count comes from
// the current world's log, so it is unavailable once Close has ended that world.
class PrefsHost : public PrefsFixture {
protected:
  // A running game: the game's start-up hooks, then the first scene.
  TestWorld& StartGame() {
    TestWorld& w = Open();
    w.AddScene("Title");
    w.AddScene("L01");
    // The hooks must be registered before Start, which runs them; later the host would not be
    // there for the first scene.
    game::RegisterStartupHooks(w.engine());
    EXPECT_TRUE(w.Start());
    return w;
  }
  int Saves() { return log().Count("[DEBUG] [PREFS] Saving ..."); }
};

TEST_F(PrefsHost, TheStartUpHookCreatesAHiddenPersistentHost) {
  TestWorld& w = StartGame();
  PlayerPrefs* host = FindObjectOfType<PlayerPrefs>();
  ASSERT_NE(host, nullptr);
  // A Ref turns false when its object is destroyed, which the raw pointer could not show after the
  // scene change.
  const Ref<PlayerPrefs> ref(host);
  GameObject* go = host->gameObject();
  EXPECT_EQ(go->name(), "PlayerPrefs");
  EXPECT_TRUE(HasFlag(go->hideFlags(), HideFlags::HideInHierarchy));
  EXPECT_TRUE(HasFlag(go->hideFlags(), HideFlags::HideInInspector));
  EXPECT_TRUE(HasFlag(go->hideFlags(), HideFlags::DontSave));
  EXPECT_EQ(go->scene().name(), "DontDestroyOnLoad");

  w.Step();
  EXPECT_TRUE(log().Contains("[DEBUG] [PREFS] Save file is \"" + Secure() + "\"", LogSeverity::Debug));
  EXPECT_TRUE(host->IsRoutineRunning("AutoFlush"));

  SceneManager::LoadScene("L01");
  w.Step(2);
  EXPECT_TRUE(ref) << "the host survives scene changes";
  EXPECT_EQ(FindObjectsOfType<PlayerPrefs>().size(), 1u);

  PlayerPrefs::InstantiatePlayerPrefs();  // once only
  EXPECT_EQ(FindObjectsOfType<PlayerPrefs>().size(), 1u);
}

TEST_F(PrefsHost, AutoFlushRunsEverySixtySecondsOfRealTimeWhileTheGameIsPaused) {
  TestWorld& w = StartGame();
  w.time().timeScale = 0;
  PlayerPrefs::SetFloat("TOTAL_TIME_PLAYED", 12.5f);
  // The checks stop at 59.5 s and 60.5 s, half a second either side of the minute, so the length
  // of a frame does not decide the result.
  w.StepSeconds(59.5);
  EXPECT_EQ(Saves(), 0);
  EXPECT_FALSE(Exists(Secure()));
  w.StepSeconds(1.0);
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "TOTAL_TIME_PLAYED : 12.5 : System.Single");
  // Now at 120.5 s: the second timer flush has run, but the table is unmarked, so no save is
  // logged.
  w.StepSeconds(60.0);
  EXPECT_EQ(Saves(), 1) << "a minute later nothing had changed: nothing was written";
  EXPECT_FALSE(Exists(Secure() + ".bak")) << "and the backup was not pushed out by a copy of the same table";
  PlayerPrefs::SetFloat("TOTAL_TIME_PLAYED", 12.5f);
  w.StepSeconds(60.0);
  EXPECT_EQ(Saves(), 1) << "storing the value a key holds changes nothing";
  PlayerPrefs::SetFloat("TOTAL_TIME_PLAYED", 20.0f);
  w.StepSeconds(60.0);
  EXPECT_EQ(Saves(), 2);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "TOTAL_TIME_PLAYED : 20 : System.Single");
  // Game time stood still throughout, so the saves above can only come from a timer on real time.
  EXPECT_EQ(w.time().time, 0.0) << "no game time passed";
}

TEST_F(PrefsHost, PauseFocusLossAndQuitFlush) {
  StartGame();
  PlayerPrefs::SetInt("a", 1);
  Application::NotifyPause(true);
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "a : 1 : System.Int32");
  Application::NotifyPause(false);
  EXPECT_EQ(Saves(), 1) << "resuming does nothing";

  PlayerPrefs::SetInt("a", 2);
  Application::NotifyFocus(false);
  EXPECT_EQ(Saves(), 2);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "a : 2 : System.Int32");
  Application::NotifyFocus(true);
  EXPECT_EQ(Saves(), 2) << "gaining focus does nothing";

  PlayerPrefs::SetInt("a", 3);
  Close();  // quit
  // The log went away with the world, so the file alone can show that quitting flushed the last
  // value.
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "a : 3 : System.Int32");
}

TEST_F(PrefsHost, NothingSurvivesIntoTheNextContext) {
  StartGame();
  PlayerPrefs::SetInt("a", 1);
  // This handler serves two checks: its key in the file shows that handlers still run for the
  // flush at quit, and the empty event later shows that it was removed.
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Lambda([] { PlayerPrefs::SetInt("hook", 1); }));
  PlayerPrefs::EnableEncryption(false);
  Close();  // quit: the flush writes the plain file and removes the secure one
  EXPECT_TRUE(Exists(Plain()));
  EXPECT_FALSE(Exists(Secure()));
  EXPECT_EQ(Records(AsString(ReadRaw(Plain()))),
            (std::multiset<std::string>{"a : 1 : System.Int32", "hook : 1 : System.Int32"}));

  // With no file left in the folder, a key found in the next context could only have leaked
  // through the statics.
  std::filesystem::remove(Plain());
  TestWorld& w = Open();
  EXPECT_TRUE(PlayerPrefs::onBeforeFlush.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("a")) << "the table was emptied and loaded again";
  EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  EXPECT_EQ(FindObjectsOfType<PlayerPrefs>().size(), 1u) << "a host of this context";
  // The new context sets no key, but with neither file present the flush writes, and the file it
  // picks shows the encryption setting.
  PlayerPrefs::Flush();
  EXPECT_TRUE(Exists(Secure())) << "encryption is on again";
  (void)w;
}

}  // namespace
}  // namespace fp::test
