// A save interrupted at any of its primitive operations, the way SQLite tests
// its commits: count the operations of one save, then fail each one in turn,
// alone and as a crash (it and everything after it), and check that loading
// still yields exactly the old or exactly the new content.

#include "IoTestSupport.h"

#include "engine/io/FileFaultInjector.h"
#include "engine/io/FileSystem.h"

#include <cstdio>
#include <iterator>
#include <optional>

namespace fp::test {
namespace {

using Mode = FileFaultInjector::Mode;

struct Scenario {
  const char* name;
  bool oldExists;
  bool noHardLinks;
  size_t shortWrites = 0;  // > 0: every write call moves at most this many bytes
};

const Scenario kScenarios[] = {
    {"replace, hard-linked backup", true, false},
    {"replace, copied backup", true, true},
    {"first save", false, false},
    // A prime, so the short counts fall across the chunk boundaries.
    {"replace, copied backup, short writes", true, true, 16381},
};

void Configure(FileFaultInjector& injector, const Scenario& scenario) {
  injector.SetNoHardLinks(scenario.noHardLinks);
  injector.SetShortWrites(scenario.shortWrites);
}

// Several write (and, for the copy, read) calls each, so every chunk is a fault point.
const Bytes kOld = RandomBytes(2 * FileSystem::kWriteChunkBytes + 300, 11);
const Bytes kNew = RandomBytes(3 * FileSystem::kWriteChunkBytes + 700, 12);

// What the game's loader does: the target, else the backup. nullopt when neither
// exists.
std::optional<Bytes> Load(const std::string& save) {
  const ReadResult target = FileSystem::ReadFile(save);
  if (target.ok() && (target.bytes == kOld || target.bytes == kNew)) return target.bytes;
  const ReadResult backup = FileSystem::ReadFile(FileSystem::BackupPath(save));
  if (backup.ok()) return backup.bytes;
  if (target.ok()) return target.bytes;
  return std::nullopt;
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool HasTemporaries(const TempFolder& folder) {
  for (const std::string& name : folder.Names())
    if (name.find(".tmp-") != std::string::npos) return true;
  return false;
}

int IndexOf(const std::vector<FileOpRecord>& trace, FileOp op, const std::string& path) {
  for (size_t i = 0; i < trace.size(); ++i)
    if (trace[i].op == op && trace[i].path == path) return static_cast<int>(i);
  return -1;
}

std::vector<FileOpRecord> TraceOfSave(const Scenario& scenario) {
  TempFolder folder;
  const std::string save = folder / "save";
  if (scenario.oldExists) WriteRaw(save, kOld);
  FileFaultInjector counter;
  Configure(counter, scenario);
  const Status s = FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes);
  EXPECT_TRUE(s.ok()) << s.error();
  EXPECT_TRUE(ReadRaw(save) == kNew) << "short writes are carried on until all bytes are out";
  return counter.trace();
}

TEST(CrashSafety, SaveFlushesBeforeItRenamesAndTheFolderAfter) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    const std::vector<FileOpRecord> trace = TraceOfSave(scenario);
    ASSERT_FALSE(trace.empty());
    const std::string temporary = trace.front().path;  // the save opens its temporary first
    const std::string save = temporary.substr(0, temporary.find(".tmp-"));

    const int flushed = IndexOf(trace, FileOp::Fsync, temporary);
    const int renamed = IndexOf(trace, FileOp::Rename, save);
    const int folderFlushed = IndexOf(trace, FileOp::FsyncFolder, save.substr(0, save.rfind('/')));
    ASSERT_GE(flushed, 0);
    EXPECT_LT(flushed, renamed);
    EXPECT_LT(renamed, folderFlushed);
    if (scenario.oldExists) {
      const int backedUp = IndexOf(trace, FileOp::Rename, FileSystem::BackupPath(save));
      ASSERT_GE(backedUp, 0);
      EXPECT_LT(backedUp, renamed);
    }
    EXPECT_EQ(IndexOf(trace, FileOp::Unlink, save), -1) << "the target must never be deleted";
  }
}

TEST(CrashSafety, EveryFaultPointLeavesOldOrNewContent) {
  int covered = 0;
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    const std::vector<FileOpRecord> trace = TraceOfSave(scenario);
    const int operations = static_cast<int>(trace.size());
    int writes = 0;
    for (const FileOpRecord& r : trace) writes += r.op == FileOp::Write;
    ASSERT_GE(writes, 4) << "a multi-chunk save must write in several calls";
    int targetRename = -1;  // 1-based number of the rename that publishes the new content
    for (int i = 0; i < operations; ++i)
      if (trace[i].op == FileOp::Rename && FileName(trace[i].path) == "save") targetRename = i + 1;
    ASSERT_GT(targetRename, 0);

    for (Mode mode : {Mode::FailOnly, Mode::FailFrom}) {
      for (int k = 1; k <= operations; ++k) {
        SCOPED_TRACE(::testing::Message() << (mode == Mode::FailOnly ? "fail only" : "fail from") << " operation " << k
                                          << " of " << operations << " (" << FileOpName(trace[k - 1].op) << " "
                                          << FileName(trace[k - 1].path) << ")");
        TempFolder folder;
        const std::string save = folder / "save";
        if (scenario.oldExists) WriteRaw(save, kOld);

        Status s = Status::Ok();
        {
          FileFaultInjector injector(mode, k);
          Configure(injector, scenario);
          s = FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes);
          ASSERT_GE(injector.faultsInjected(), 1);
        }
        ++covered;
        // Closing the old file after copying it for the backup loses nothing, so
        // a fault there alone need not fail the save.
        const bool harmless = trace[k - 1].op == FileOp::Close && FileName(trace[k - 1].path) == "save";
        if (mode == Mode::FailOnly && harmless) {
          EXPECT_TRUE(s.ok()) << s.error();
        } else {
          ASSERT_FALSE(s.ok()) << "a failed operation went unreported";
          EXPECT_NE(s.error().find(save), std::string::npos) << s.error();
          if (!harmless) {
            EXPECT_NE(s.error().find(std::string(FileOpName(trace[k - 1].op)) + " "), std::string::npos) << s.error();
          }
        }

        const std::optional<Bytes> loaded = Load(save);
        if (scenario.oldExists) {
          ASSERT_TRUE(loaded.has_value()) << "neither the save nor its backup loads";
          EXPECT_TRUE(*loaded == kOld || *loaded == kNew) << "loaded content is neither old nor new";
        } else {
          EXPECT_TRUE(!loaded || *loaded == kNew) << "a first save left partial content";
        }
        // A failure before the rename leaves the target untouched; after it, or
        // a save that succeeded, the target is the new content.
        const ReadResult target = FileSystem::ReadFile(save);
        if (s.ok() || k > targetRename) {
          EXPECT_TRUE(target.bytes == kNew) << "the published save is not the new content";
        } else if (k < targetRename) {
          if (scenario.oldExists) EXPECT_TRUE(target.bytes == kOld) << "the old save was changed before the rename";
          else EXPECT_TRUE(target.missing());
        }

        if (mode == Mode::FailOnly) {
          EXPECT_FALSE(HasTemporaries(folder)) << "a failed save left its temporary behind";
        } else {
          const Expected<int> removed = FileSystem::RemoveStaleTemporaries(save);
          ASSERT_TRUE(removed.ok()) << removed.error();
          EXPECT_FALSE(HasTemporaries(folder));
        }
      }
    }
  }
  std::printf("[ crash-safety ] %d fault points covered (%zu scenarios x 2 modes x each operation of a save)\n",
              covered, std::size(kScenarios));
  RecordProperty("fault_points", covered);
}

TEST(CrashSafety, ADiskThatFillsUpPartWayThroughAWriteKeepsTheOldSave) {
  // The kernel's way: the write that reaches the end of the space moves what
  // fits and reports a short count; the next one fails with ENOSPC.
  const size_t chunk = FileSystem::kWriteChunkBytes;
  for (bool noHardLinks : {false, true}) {
    // With copied backups the space also runs out while copying the old save.
    const size_t total = kNew.size() + (noHardLinks ? kOld.size() : 0);
    for (size_t space : {size_t{0}, size_t{1}, chunk - 1, chunk, chunk + 1, total - 1}) {
      SCOPED_TRACE(::testing::Message() << (noHardLinks ? "copied backup" : "hard-linked backup") << ", " << space
                                        << " bytes free");
      TempFolder folder;
      const std::string save = folder / "save";
      WriteRaw(save, kOld);
      Status s = Status::Ok();
      {
        FileFaultInjector injector;
        injector.SetNoHardLinks(noHardLinks);
        injector.SetDiskSpace(space);
        s = FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes);
        EXPECT_EQ(injector.faultsInjected(), 1) << "one ENOSPC ends the save";
      }
      ASSERT_FALSE(s.ok());
      EXPECT_NE(s.error().find("write"), std::string::npos) << s.error();
      EXPECT_NE(s.error().find("No space left on device"), std::string::npos) << s.error();
      EXPECT_TRUE(ReadRaw(save) == kOld) << "the old save is untouched";
      EXPECT_FALSE(HasTemporaries(folder)) << "the partial temporary is removed";
    }
  }
  // Exactly enough space: the save goes through.
  TempFolder folder;
  const std::string save = folder / "save";
  WriteRaw(save, kOld);
  FileFaultInjector injector;
  injector.SetDiskSpace(kNew.size());
  ASSERT_TRUE(FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes).ok());
  EXPECT_TRUE(ReadRaw(save) == kNew);
}

TEST(CrashSafety, AFolderThatCannotBeFlushedIsNoFaultAFailingFlushIs) {
  for (int error : {EINVAL, EIO}) {
    SCOPED_TRACE(error);
    TempFolder folder;
    const std::string save = folder / "save";
    WriteRaw(save, kOld);
    const std::vector<FileOpRecord> trace = TraceOfSave(kScenarios[0]);
    int fsyncFolder = 0;  // 1-based: the flush of the folder after the rename
    for (size_t i = 0; i < trace.size() && fsyncFolder == 0; ++i)
      if (trace[i].op == FileOp::FsyncFolder) fsyncFolder = static_cast<int>(i) + 1;
    ASSERT_GT(fsyncFolder, 0);
    Status s = Status::Ok();
    {
      FileFaultInjector injector(FileFaultInjector::Mode::FailOnly, fsyncFolder, error);
      s = FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes);
      ASSERT_EQ(injector.faultsInjected(), 1);
      ASSERT_EQ(injector.trace()[fsyncFolder - 1].op, FileOp::FsyncFolder);
    }
    if (error == EINVAL) {
      EXPECT_TRUE(s.ok()) << s.error();
    } else {
      ASSERT_FALSE(s.ok());
      EXPECT_NE(s.error().find("fsync folder \"" + folder.path() + "\" failed: Input/output error"), std::string::npos)
          << s.error();
    }
    EXPECT_TRUE(ReadRaw(save) == kNew) << "the rename came before the folder's flush";
  }
}

TEST(CrashSafety, ASaveStoppedBetweenItsRenamesLeavesNoLinkBehindTheNextSave) {
  const std::vector<FileOpRecord> trace = TraceOfSave(kScenarios[0]);
  int targetRename = -1;
  for (size_t i = 0; i < trace.size(); ++i)
    if (trace[i].op == FileOp::Rename && FileName(trace[i].path) == "save") targetRename = static_cast<int>(i) + 1;
  ASSERT_GT(targetRename, 0);

  TempFolder folder;
  const std::string save = folder / "save";
  WriteRaw(save, kOld);
  {
    FileFaultInjector crash(FileFaultInjector::Mode::FailFrom, targetRename);
    ASSERT_FALSE(FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes).ok());
  }
  const auto temporaries = [&] {
    int n = 0;
    for (const std::string& name : folder.Names()) n += name.find(".tmp-") != std::string::npos;
    return n;
  };
  ASSERT_EQ(temporaries(), 1) << "the crashed save's temporary";
  const Bytes newer = RandomBytes(1000, 13);
  ASSERT_TRUE(FileSystem::WriteFileAtomic(save, newer, KeepBackup::Yes).ok());
  EXPECT_EQ(temporaries(), 1) << "the save after it left a staged link of its own";
  EXPECT_TRUE(ReadRaw(save) == newer);
  EXPECT_TRUE(ReadRaw(FileSystem::BackupPath(save)) == kOld);
  const Expected<int> removed = FileSystem::RemoveStaleTemporaries(save);
  ASSERT_TRUE(removed.ok()) << removed.error();
  EXPECT_EQ(removed.value(), 1) << "the crashed save's temporary is this process's, but no longer in flight";
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save", "save.bak"}));
}

}  // namespace
}  // namespace fp::test
