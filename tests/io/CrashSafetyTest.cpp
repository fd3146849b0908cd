// A save interrupted at any of its primitive operations, the way SQLite tests
// its commits: count the operations of one save, then fail each one in turn,
// alone and as a crash (it and everything after it), and check that loading
// still yields exactly the old or exactly the new content.

#include "IoTestSupport.h"

#include "engine/io/FileFaultInjector.h"
#include "engine/io/FileSystem.h"

#include <cstdio>
#include <optional>

namespace fp::test {
namespace {

using Mode = FileFaultInjector::Mode;

struct Scenario {
  const char* name;
  bool oldExists;
  bool noHardLinks;
};

const Scenario kScenarios[] = {
    {"replace, hard-linked backup", true, false},
    {"replace, copied backup", true, true},
    {"first save", false, false},
};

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
  counter.SetNoHardLinks(scenario.noHardLinks);
  const Status s = FileSystem::WriteFileAtomic(save, kNew, KeepBackup::Yes);
  EXPECT_TRUE(s.ok()) << s.error();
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
          injector.SetNoHardLinks(scenario.noHardLinks);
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
  std::printf("[ crash-safety ] %d fault points covered (3 scenarios x 2 modes x each operation of a save)\n", covered);
  RecordProperty("fault_points", covered);
}

}  // namespace
}  // namespace fp::test
