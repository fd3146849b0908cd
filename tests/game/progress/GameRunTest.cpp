// Whole runs of the game on one data folder: killed right after a level, its
// preferences damaged between runs, a second game started beside the first.

#include "tests/game/progress/GameProcess.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include "engine/io/DataFolderLock.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace fp::test {
namespace {

class GameRun : public PrefsFixture {
protected:
  std::string Content() const { return SourceFolder() + "/tests/data/content"; }
  // The solution of `level`, played until the level is complete; the run quits 0.8 s later.
  std::vector<std::string> SolveArgs(const std::string& level, const std::string& folder) const {
    return {"--headless", "--data-dir", folder, "--scene", level, "--replay",
            SourceFolder() + "/content/Solutions/" + level + ".replay", "--until-complete", "--frames", "20000"};
  }
  // A short run of the test content's empty scene: it loads the preferences and
  // writes them at quit, without touching the checkpoint.
  std::vector<std::string> IdleArgs(const std::string& folder) const {
    return {"--headless", "--content", Content(), "--scene", "Empty", "--data-dir", folder, "--frames", "5"};
  }
  // The preferences' checkpoint record, as openssl reads the file; empty when absent.
  std::string Checkpoint(const std::string& file) {
    for (const std::string& record : Records(OpenSslReadsPrefs(scratch, file)))
      if (record.rfind("ContinueHere : ", 0) == 0) return record;
    return {};
  }
};

TEST_F(GameRun, KilledRightAfterALevelTheNextStartHasTheNewCheckpoint) {
  std::vector<std::string> args = SolveArgs("L01", data().path());
  args.erase(args.end() - 3, args.end());  // neither --until-complete nor --frames: no quit, no flush at quit
  args.insert(args.end(), {"--log-level", "debug"});
  GameProcess game(args);
  // A second after the completion the game turns to the next level: nothing has
  // been written since the completion (the next automatic flush is most of a
  // minute away, the next level has not started), so a kill now is a kill
  // right after the level.
  ASSERT_TRUE(game.WaitForLine("[DEBUG] [NEXT] Next level")) << game.err();
  game.Signal(SIGKILL);
  EXPECT_EQ(game.Wait(), -1) << "killed, not ended";

  EXPECT_EQ(Checkpoint(Secure()), "ContinueHere : L02 : System.String")
      << "the level's end wrote the moved checkpoint with the records";
  std::string err;
  ASSERT_EQ(RunGame(IdleArgs(data().path()), &err), 0) << err;
  EXPECT_EQ(Checkpoint(Secure()), "ContinueHere : L02 : System.String");
}

TEST_F(GameRun, ProgressSurvivesADamagedPreferencesFile) {
  const std::string played = data() / "played";
  std::filesystem::create_directory(played);
  for (const char* level : {"L01", "L02"}) {
    std::string err;
    ASSERT_EQ(RunGame(SolveArgs(level, played), &err), 0) << level << ": " << err;
  }
  const std::string prefs = played + "/EncryptedPlayerPrefs.enc";
  const std::string saved = Checkpoint(prefs + ".bak");
  ASSERT_EQ(saved.rfind("ContinueHere : L0", 0), 0u) << "the backup holds a level as the checkpoint: " << saved;
  ASSERT_NE(Checkpoint(prefs), saved) << "the backup is the table before the last write";

  struct Case {
    const char* name;
    bool fifo;
    Bytes bytes;
    bool backup;  // false: the backup is gone too, so defaults it is
  };
  const Case cases[] = {{"empty", false, {}, true},
                        {"a FIFO", true, {}, true},
                        {"random bytes", false, RandomBytes(300, 3), true},
                        {"random bytes, no backup", false, RandomBytes(300, 4), false}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = data() / ("case" + std::to_string(index++));
    std::filesystem::copy(played, folder);
    const std::string file = folder + "/EncryptedPlayerPrefs.enc";
    std::filesystem::remove(file);
    if (!c.backup) std::filesystem::remove(file + ".bak");
    if (c.fifo) MakeFifo(file);
    else WriteRaw(file, c.bytes);

    std::string err;
    {
      FifoUnblocker unblocker(file);
      ASSERT_EQ(RunGame(IdleArgs(folder), &err), 0) << err;
    }
    EXPECT_NE(err.find("Cannot load \"" + file + "\""), std::string::npos) << err;
    EXPECT_EQ(Checkpoint(file), c.backup ? saved : std::string()) << "restored from the backup, else defaults";
    if (c.fifo) {
      EXPECT_TRUE(IsFifo(file + ".corrupt"));
    } else {
      ASSERT_TRUE(Exists(file + ".corrupt"));
      EXPECT_EQ(ReadRaw(file + ".corrupt"), c.bytes) << "the bad file is kept aside as it was";
    }
    if (c.backup) {
      EXPECT_EQ(Checkpoint(file + ".bak"), saved) << "and the backup was not replaced by it";
    }
  }
}

TEST_F(GameRun, ASecondGameOnTheSameDataFolderIsTurnedAway) {
  // The game's own first level, until told to stop: it has progress to save.
  GameProcess first({"--headless", "--data-dir", data().path(), "--scene", "L01"});
  // Wait until the first holds the folder: the holder writes its process id into
  // the lock file. (Probing with a lock of the test's own would hold the folder
  // for a moment, and a first game starting in that moment would be the one
  // turned away.) Up to a minute: a sanitizer build on a busy machine is slow.
  const std::string lockFile = data().path() + "/" + DataFolderLock::kFileName;
  const std::string holder = std::to_string(first.pid()) + "\n";
  bool held = false;
  for (int i = 0; i < 3000 && !held && !first.ended(); ++i) {
    held = Exists(lockFile) && ReadRaw(lockFile) == std::vector<uint8_t>(holder.begin(), holder.end());
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(held) << first.err();
  ASSERT_TRUE(DataFolderLock::Acquire(data().path()).inUse());

  std::string err;
  EXPECT_EQ(RunGame(IdleArgs(data().path()), &err), 2);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
  EXPECT_EQ(err.rfind("flagpeak: the data folder \"" + data().path() + "\" is in use by another running game", 0), 0u)
      << err;

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << first.err();
  ASSERT_TRUE(Exists(Secure())) << "the first saved";
  EXPECT_EQ(Checkpoint(Secure()), "ContinueHere : L01 : System.String");

  // The folder is free again once the first has ended.
  EXPECT_EQ(RunGame(IdleArgs(data().path()), &err), 0) << err;
}

}  // namespace
}  // namespace fp::test
