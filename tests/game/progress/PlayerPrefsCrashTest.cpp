// The preferences flush interrupted at each of its file operations, the way
// SQLite tests its commits: count the operations of one flush, then fail each
// in turn, alone and as a crash (it and everything after it), and check that the
// next load gives exactly the old table or exactly the new one, never neither.
// Also: damaged files are set aside and the game starts from the backup or from
// defaults.

#include "ProgressTestSupport.h"

#include "engine/io/Base64.h"
#include "engine/io/FileFaultInjector.h"
#include "engine/io/FileSystem.h"

#include <cstdio>
#include <unistd.h>

namespace fp::test {
namespace {

using game::PlayerPrefs;
using Mode = FileFaultInjector::Mode;

enum class Before { Nothing, SecureFile, PlainFile };

struct Scenario {
  const char* name;
  Before before;
  bool noHardLinks;
};

const Scenario kScenarios[] = {
    {"replace the secure file, hard-linked backup", Before::SecureFile, false},
    {"replace the secure file, copied backup", Before::SecureFile, true},
    {"replace a plain file of an older build", Before::PlainFile, false},
    {"first save", Before::Nothing, false},
};

enum class Loaded { OldTable, NewTable, Neither };

class PrefsCrash : public PrefsFixture {
protected:
  void Prepare(Before before) {
    if (before == Before::SecureFile) {
      Open();
      PlayerPrefs::SetInt("level", 1);
      PlayerPrefs::SetString("name", "old");
      PlayerPrefs::Flush();
      ASSERT_TRUE(Exists(Secure()));
    } else if (before == Before::PlainFile) {
      WriteRaw(Plain(), ToBytes("level : 1 : System.Int32 ; name : old : System.String"));
    }
    Open();
    PlayerPrefs::HasKey("level");  // load and create the host outside the measured flush
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::SetString("name", "new");
    PlayerPrefs::SetBool("extra", true);
  }

  // What a fresh context loads from the folder.
  Loaded Reload(Before before) {
    Open();
    const bool isNew = PlayerPrefs::GetInt("level") == 2 && PlayerPrefs::GetString("name") == "new" &&
                       PlayerPrefs::GetBool("extra");
    const bool isOld = !PlayerPrefs::HasKey("extra") &&
                       (before == Before::Nothing
                            ? !PlayerPrefs::HasKey("level") && !PlayerPrefs::HasKey("name")
                            : PlayerPrefs::GetInt("level") == 1 && PlayerPrefs::GetString("name") == "old");
    return isNew ? Loaded::NewTable : isOld ? Loaded::OldTable : Loaded::Neither;
  }

  bool HasTemporaries() const {
    for (const std::string& name : data().Names())
      if (name.find(".tmp-") != std::string::npos) return true;
    return false;
  }
};

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST_F(PrefsCrash, EveryFaultPointLeavesTheOldOrTheNewTable) {
  int covered = 0;
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    std::vector<FileOpRecord> trace;
    {
      FreshFolder();
      Prepare(scenario.before);
      FileFaultInjector counter;
      counter.SetNoHardLinks(scenario.noHardLinks);
      PlayerPrefs::Flush();
      trace = counter.trace();
    }
    const int operations = static_cast<int>(trace.size());
    ASSERT_GE(operations, 8) << "a flush opens, writes, flushes, closes, renames and flushes the folder";

    for (Mode mode : {Mode::FailOnly, Mode::FailFrom}) {
      for (int k = 1; k <= operations; ++k) {
        const FileOpRecord& op = trace[k - 1];
        SCOPED_TRACE(::testing::Message() << (mode == Mode::FailOnly ? "fail only" : "fail from") << " operation "
                                          << k << " of " << operations << " (" << FileOpName(op.op) << " "
                                          << FileName(op.path) << ")");
        FreshFolder();
        Prepare(scenario.before);
        int after = 0;
        PlayerPrefs::onAfterFlush.Add(Callback<>::Lambda([&] { ++after; }));
        {
          FileFaultInjector injector(mode, k);
          injector.SetNoHardLinks(scenario.noHardLinks);
          PlayerPrefs::Flush();
          ASSERT_GE(injector.faultsInjected(), 1);
        }
        ++covered;
        const bool warned = log().Contains("PlayerPrefs::Flush() opening file for writing failed: " + Secure());
        // Deleting the replaced plain file comes after the new file is in
        // place; failing it only leaves a stale file the loader ignores.
        const bool inCleanup = op.op == FileOp::Unlink && FileName(op.path).rfind("PlayerPrefs.txt", 0) == 0;
        if (inCleanup) {
          EXPECT_FALSE(warned);
          EXPECT_EQ(after, 1);
        } else if (warned) {
          EXPECT_EQ(after, 0) << "no onAfterFlush after a failed write";
        }

        if (mode == Mode::FailOnly) {
          // The table is still marked changed: the next flush writes it.
          PlayerPrefs::Flush();
          EXPECT_EQ(Reload(scenario.before), Loaded::NewTable);
        } else {
          const Loaded loaded = Reload(scenario.before);
          EXPECT_NE(loaded, Loaded::Neither) << "the reload gives neither the old nor the new table";
          EXPECT_FALSE(HasTemporaries()) << "the load removes what the interrupted save left";
        }
        EXPECT_EQ(log().ErrorCount(), 0) << "an interrupted save never looks like a damaged file";
      }
    }
  }
  std::printf("[ crash-safety ] %d fault points of a preferences flush covered (4 scenarios x 2 modes x each "
              "operation)\n",
              covered);
  RecordProperty("fault_points", covered);
}

struct Damage {
  const char* name;
  bool secure;
  std::function<Bytes(const TempFolder& scratch)> bytes;
  const char* fault;  // part of the logged reason
  bool fifo = false;  // a FIFO in the file's place instead of the bytes
};

// A FIFO nobody writes: a reader that waits on it would never start.
Damage FifoDamage(bool secure) {
  return {secure ? "secure file, a FIFO" : "plain file, a FIFO", secure, [](const TempFolder&) { return Bytes{}; },
          "it is a FIFO, not a regular file", true};
}

// Puts the damage in place of `file`; the bytes it wrote (none for a FIFO).
Bytes Inflict(const Damage& damage, const std::string& file, const TempFolder& scratch) {
  if (damage.fifo) {
    MakeFifo(file);
    return {};
  }
  const Bytes bad = damage.bytes(scratch);
  WriteRaw(file, bad);
  return bad;
}

// The damage kept aside for inspection, as it was.
void ExpectKeptAside(const Damage& damage, const std::string& file, const Bytes& bad) {
  EXPECT_FALSE(Exists(file));
  if (damage.fifo) {
    EXPECT_TRUE(IsFifo(file + ".corrupt"));
  } else {
    ASSERT_TRUE(Exists(file + ".corrupt"));
    EXPECT_EQ(ReadRaw(file + ".corrupt"), bad) << "kept as it was, for inspection";
  }
}

const Damage kDamages[] = {
    {"secure file, empty", true, [](const TempFolder&) { return Bytes{}; }, "the file is empty"},
    {"secure file, random bytes", true, [](const TempFolder&) { return RandomBytes(200, 7); }, "Base64"},
    FifoDamage(true),
    FifoDamage(false),
    {"secure file, bad Base64", true, [](const TempFolder&) { return ToBytes("not*base64!"); }, "Base64"},
    {"secure file, wrong length", true,
     [](const TempFolder& s) {
       // Seven cipher bytes: a truncated block.
       const OpenSslRun run = OpenSslDes(s, ToBytes("level : 5 : System.Int32"), {});
       return ToBytes(Base64::Encode(std::span(run.output.data(), 7)));
     },
     "multiple of 8"},
    {"secure file, bad padding", true,
     [](const TempFolder& s) {
       // Encrypted without padding: the last byte, 0, is no PKCS#7 padding.
       Bytes plain = ToBytes("level : 5 : System.Int3");
       plain.push_back(0);
       const OpenSslRun run = OpenSslDes(s, plain, {"-nopad"});
       return ToBytes(Base64::Encode(run.output));
     },
     "padding"},
    {"secure file, not UTF-8 inside", true,
     [](const TempFolder& s) { return OpenSslWritesPrefs(s, "level : \xC3\x28 : System.String"); }, "UTF-8"},
    {"plain file, not UTF-8", false, [](const TempFolder&) { return ToBytes("level : \xFF : System.String"); },
     "UTF-8"},
};

TEST_F(PrefsCrash, ADamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    FreshFolder();
    const std::string file = damage.secure ? Secure() : Plain();
    const Bytes bad = Inflict(damage, file, scratch);

    {
      FifoUnblocker unblocker(file);
      Open();
      EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("level", 3), 3);
    EXPECT_TRUE(log().Contains("Cannot load \"" + file + "\"", LogSeverity::Error));
    EXPECT_TRUE(log().Contains(damage.fault, LogSeverity::Error));
    ExpectKeptAside(damage, file, bad);

    PlayerPrefs::Flush();
    EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "level : 3 : System.Int32");
    EXPECT_FALSE(Exists(Secure() + ".bak")) << "the damaged file never becomes the backup";
  }
}

TEST_F(PrefsCrash, ADamagedFileGivesWayToItsBackup) {
  const Damage damages[] = {
      {"garbage", true, [](const TempFolder&) { return ToBytes("garbage"); }, "Base64"},
      kDamages[0],  // empty
      kDamages[1],  // random bytes
      FifoDamage(true),
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    FreshFolder();
    Open();
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::Flush();
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::Flush();  // the first file is now the backup
    Close();
    std::filesystem::remove(Secure());
    const Bytes bad = Inflict(damage, Secure(), scratch);

    {
      FifoUnblocker unblocker(Secure());
      Open();
      EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    }
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_TRUE(log().Contains("Loaded the backup \"" + Secure() + ".bak\"", LogSeverity::Warning));
    EXPECT_TRUE(log().Contains(damage.fault, LogSeverity::Error));
    ExpectKeptAside(damage, Secure(), bad);
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Flush();  // the file is missing: the backup stays as it was
    EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "level : 3 : System.Int32");
    EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure() + ".bak"), "level : 1 : System.Int32")
        << "a file that did not read never replaces the backup";
    Close();

    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_FALSE(log().Contains("backup")) << "back to normal after one flush";
  }
}

TEST_F(PrefsCrash, ABackupThatIsAFifoIsSetAsideWithoutWaiting) {
  // No main file, so the backup is read: as a FIFO it would block for ever.
  MakeFifo(Secure() + ".bak");
  {
    FifoUnblocker unblocker(Secure() + ".bak");
    Open();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  }
  EXPECT_TRUE(log().Contains("Cannot load \"" + Secure() + ".bak\": Cannot read", LogSeverity::Error));
  EXPECT_TRUE(log().Contains("it is a FIFO, not a regular file", LogSeverity::Error));
  EXPECT_TRUE(IsFifo(Secure() + ".bak.corrupt"));
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::Flush();
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "level : 1 : System.Int32");
}

TEST_F(PrefsCrash, ADamagedFileThatCannotBeMovedAsideNeverBecomesTheBackup) {
  Open();
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::Flush();
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::Flush();
  Close();
  WriteRaw(Secure(), Bytes{});

  // The load's operations, to find the rename that moves the damaged file aside.
  int moveAside = 0;
  {
    FileFaultInjector counter;
    Open();
    PlayerPrefs::HasKey("level");
    const std::vector<FileOpRecord> trace = counter.trace();
    for (size_t i = 0; i < trace.size() && moveAside == 0; ++i)
      if (trace[i].op == FileOp::Rename && trace[i].path == Secure() + ".corrupt") moveAside = static_cast<int>(i) + 1;
  }
  ASSERT_GT(moveAside, 0);
  Close();
  std::filesystem::rename(Secure() + ".corrupt", Secure());

  {
    FileFaultInjector failMove(Mode::FailOnly, moveAside);
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
  }
  EXPECT_TRUE(Exists(Secure())) << "the move failed: the empty file is still there";
  EXPECT_TRUE(log().Contains("Cannot move \"" + Secure() + "\" aside", LogSeverity::Error));
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::Flush();
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "level : 3 : System.Int32");
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure() + ".bak"), "level : 1 : System.Int32");
}

TEST_F(PrefsCrash, TemporariesOfAnInterruptedSaveAreRemovedAtLoad) {
  const std::string dead = std::to_string(DeadPid());
  WriteRaw(Secure() + ".tmp-" + dead + "-1", ToBytes("half a save"));
  WriteRaw(Plain() + ".tmp-" + dead + "-2", ToBytes("another"));
  // Another game still running on the folder: its save in progress stays.
  const std::string running = "EncryptedPlayerPrefs.enc.tmp-" + std::to_string(::getppid()) + "-9";
  WriteRaw(data() / running, ToBytes("in flight"));
  Open();
  PlayerPrefs::HasKey("x");
  EXPECT_EQ(data().Names(), std::vector<std::string>{running});
}

}  // namespace
}  // namespace fp::test
