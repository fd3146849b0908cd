// Whole-file reads, atomic writes with backups, moving bad files aside.

#include "IoTestSupport.h"

#include "engine/io/FileFaultInjector.h"
#include "engine/io/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace fp::test {
namespace {

// Runs FileSystem on real files in temporary folders and checks the outcome with raw reads and
// writes that do not go through it. A FileFaultInjector counts the operations, fails a chosen one
// or plays a file system without hard links while it is in scope, so some tests bound it with
// inner braces. The tests follow a save through reading, replacing with a backup, moving aside,
// cleaning up temporaries and creating folders. Many compare the folder's whole list of names, so
// a stray file fails them.
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(FileSystem, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  const ReadResult missing = FileSystem::ReadFile(folder / "absent");
  EXPECT_TRUE(missing.missing());
  EXPECT_TRUE(Contains(missing.error, folder / "absent")) << missing.error;

  WriteRaw(folder / "file", ToBytes("content"));
  const ReadResult underFile = FileSystem::ReadFile(folder / "file/x");
  EXPECT_TRUE(underFile.failed()) << underFile.error;  // ENOTDIR is not "missing"

  ReadResult faulty;
  {
    FileFaultInjector injector(FileFaultInjector::Mode::FailOnly, 3);  // open, stat, then the first read
    faulty = FileSystem::ReadFile(folder / "file");
  }
  EXPECT_TRUE(faulty.failed());
  EXPECT_TRUE(faulty.bytes.empty());
  EXPECT_TRUE(Contains(faulty.error, "read failed: Input/output error")) << faulty.error;
}

TEST(FileSystem, ReadRefusesWhatIsNotARegularFileWithoutWaiting) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "a folder");
  MakeFifo(folder / "a fifo");
  std::filesystem::create_symlink("/dev/null", folder / "a device");
  WriteRaw(folder / "file", ToBytes("content"));
  std::filesystem::create_symlink(folder / "file", folder / "a link to a file");
  struct Case {
    const char* name;
    const char* kind;  // null: read normally
  };
  const Case cases[] = {{"a folder", "a folder"},
                        {"a fifo", "a FIFO"},  // nobody writes: a blocking open would wait for ever
                        {"a device", "a character device"},
                        {"a link to a file", nullptr}};
  FifoUnblocker unblocker(folder / "a fifo");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult r = FileSystem::ReadFile(folder / c.name);
    // Links are followed and judged by what they lead to: the one to a regular file reads as that
    // file, while the one to /dev/null is refused as a device.
    if (!c.kind) {
      EXPECT_TRUE(r.ok()) << r.error;
      EXPECT_EQ(r.bytes, ToBytes("content"));
      continue;
    }
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_TRUE(Contains(r.error, "Cannot read \"" + (folder / c.name) + "\": it is " + c.kind +
                                      ", not a regular file"))
        << r.error;
  }
}

TEST(FileSystem, ReadsWholeFilesUpToTheLimit) {
  TempFolder folder;
  // This makes 196625 bytes, three times 64 KiB and 17 more, so the end of the file falls inside a
  // chunk.
  const Bytes large = RandomBytes(3 * 64 * 1024 + 17, 1);  // several read chunks
  struct Case {
    const char* name;
    Bytes bytes;
    size_t limit;
    bool ok;
  };
  // The limit is inclusive: 196625 bytes pass at a limit of 196625 and fail at 196624, and an
  // empty file passes at 0. The last limit, 131072, is two full chunks, where a reader that merely
  // stopped at the limit would return a cut file as a success.
  const Case cases[] = {
      {"empty", {}, 0, true},
      {"several chunks", large, FileSystem::kDefaultMaxReadBytes, true},
      {"exactly the limit", large, large.size(), true},
      {"one byte over the limit", large, large.size() - 1, false},
      {"over a limit that is a chunk multiple", large, 2 * 64 * 1024, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRaw(folder / "file", c.bytes);
    const ReadResult r = FileSystem::ReadFile(folder / "file", c.limit);
    ASSERT_EQ(r.ok(), c.ok) << r.error;
    if (c.ok) EXPECT_TRUE(r.bytes == c.bytes);
    else EXPECT_TRUE(Contains(r.error, "larger than")) << r.error;
  }
}

TEST(FileSystem, WriteReplacesAndKeepsThePreviousAsBackup) {
  for (bool noHardLinks : {false, true}) {
    SCOPED_TRACE(noHardLinks ? "copied backup" : "hard-linked backup");
    TempFolder folder;
    const std::string save = folder / "save";
    // The injector only counts here; it stands in for a file system without
    // hard links when asked to.
    FileFaultInjector links;
    links.SetNoHardLinks(noHardLinks);

    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "first", KeepBackup::Yes).ok());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save"});  // nothing to back up yet

    // Two full chunks and 5 bytes, so the content does not fit one chunk and ends with a partial
    // one.
    const Bytes second = RandomBytes(2 * FileSystem::kWriteChunkBytes + 5, 2);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, second, KeepBackup::Yes).ok());
    EXPECT_TRUE(ReadRaw(save) == second);
    EXPECT_EQ(ReadRaw(FileSystem::BackupPath(save)), ToBytes("first"));

    // Only one generation is kept: the backup now takes the second content, and "first" is gone.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "third", KeepBackup::Yes).ok());
    EXPECT_EQ(ReadRaw(save), ToBytes("third"));
    EXPECT_TRUE(ReadRaw(FileSystem::BackupPath(save)) == second);

    // Empty content is a real write that leaves an empty file. Without a backup "third" is lost,
    // and the backup still holds the content from before it.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "", KeepBackup::No).ok());
    EXPECT_EQ(ReadRaw(save), Bytes{});
    EXPECT_TRUE(ReadRaw(FileSystem::BackupPath(save)) == second);  // untouched without the flag
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save", "save.bak"}));  // no temporaries left

    struct stat st {};
    // The mask drops the file type bits of st_mode and leaves the permissions.
    ASSERT_EQ(::stat(save.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the player's data is theirs alone
  }
}

TEST(FileSystem, FailedWritesNameThePathAndLeaveNoTrace) {
  TempFolder folder;
  const std::string noFolder = folder / "missing/save";
  const Status s = FileSystem::WriteFileAtomic(noFolder, "x");
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(Contains(s.error(), "Cannot save \"" + noFolder + "\": open")) << s.error();
  EXPECT_TRUE(Contains(s.error(), "No such file or directory")) << s.error();

  // A folder in the way of the target: the rename fails, the folder stays.
  std::filesystem::create_directory(folder / "save");
  WriteRaw(folder / "save/inside", ToBytes("kept"));
  const Status r = FileSystem::WriteFileAtomic(folder / "save", "x");
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(Contains(r.error(), "rename")) << r.error();
  // The exact list also shows that the failed save left no temporary beside the folder.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"save"});
  EXPECT_EQ(ReadRaw(folder / "save/inside"), ToBytes("kept"));
}

TEST(FileSystem, MoveAsideReplacesAnOlderCorruptFile) {
  TempFolder folder;
  const std::string save = folder / "save";
  WriteRaw(save, ToBytes("bad one"));
  ASSERT_TRUE(FileSystem::MoveAside(save).ok());
  WriteRaw(save, ToBytes("bad two"));
  ASSERT_TRUE(FileSystem::MoveAside(save).ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.corrupt"});
  EXPECT_EQ(ReadRaw(FileSystem::CorruptPath(save)), ToBytes("bad two"));

  // The file was moved away just above, so there is nothing left to move; that is an error and not
  // a silent success.
  const Status s = FileSystem::MoveAside(save);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(Contains(s.error(), save)) << s.error();
  EXPECT_TRUE(Contains(s.error(), "No such file or directory")) << s.error();
}

TEST(FileSystem, RemovesOnlyTheTemporariesOfItsFileWhoseWriterHasEnded) {
  TempFolder folder;
  const std::string dead = std::to_string(DeadPid());
  const std::string running = std::to_string(::getppid());  // the test runner: another live process
  const std::string self = std::to_string(::getpid());      // nothing of ours is being written now
  // These must survive: another file's temporary even though its writer is dead, "xsave", which
  // merely ends in the right name, a bare "save.tmp-" with nothing after the dash, and the
  // temporary of a live process.
  const std::vector<std::string> kept = {"other.tmp-" + dead + "-3", "save", "save.bak", "save.tmp-",
                                         "save.tmp-" + running + "-5", "xsave.tmp-" + dead + "-1"};
  // A tail that holds no process id, such as "junk", counts as stale too, which makes the three
  // removals expected below.
  const std::vector<std::string> stale = {"save.tmp-" + dead + "-3", "save.tmp-" + self + "-1", "save.tmp-junk"};
  for (const std::vector<std::string>* names : {&kept, &stale})
    for (const std::string& name : *names) WriteRaw(folder / name, ToBytes(name));
  const Expected<int> removed = FileSystem::RemoveStaleTemporaries(folder / "save");
  ASSERT_TRUE(removed.ok()) << removed.error();
  EXPECT_EQ(removed.value(), 3);
  // Names() returns sorted names, so the expected list has to be sorted as well.
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected) << "a running writer's temporary is never taken from under it";
}

TEST(FileSystem, ACleanUpBesideSavesOfThisProcessLeavesTheirTemporaries) {
  // Another thread saving while a load cleans up: the saves' temporaries carry
  // this process's id, like leftovers of an earlier process with the same id,
  // yet must survive until renamed.
  TempFolder folder;
  const std::string save = folder / "save";
  // Several chunks make each save take longer, which gives the cleaner more chances to run while a
  // temporary exists.
  const Bytes content = RandomBytes(4 * FileSystem::kWriteChunkBytes, 5);
  std::atomic<bool> done{false};
  std::atomic<int> removedTotal{0};
  std::thread cleaner([&] {
    while (!done) {
      const Expected<int> removed = FileSystem::RemoveStaleTemporaries(save);
      // A failed clean-up is passed over here; the test is about what gets removed, and that total
      // must stay 0.
      if (removed.ok()) removedTotal += removed.value();
    }
  });
  // Failures are counted in the loop instead of asserted: an ASSERT would return before the join,
  // and destroying a joinable std::thread ends the whole program.
  int failures = 0;
  std::string firstFailure;
  for (int i = 0; i < 60; ++i) {
    const Status s = FileSystem::WriteFileAtomic(save, content, KeepBackup::Yes);
    // The right side of && runs only for a failed save, so failures counts just those and the
    // first error text is the one kept.
    if (!s.ok() && failures++ == 0) firstFailure = s.error();
  }
  // Must come before the join, as the cleaner loops until it sees this flag.
  done = true;
  cleaner.join();
  EXPECT_EQ(failures, 0) << firstFailure;
  EXPECT_EQ(removedTotal, 0);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save", "save.bak"}));
}

TEST(FileSystem, ABackupAlreadyLinkedToTheTargetLeavesNoStagedLink) {
  // What a save stopped between its two renames leaves: the backup is a hard
  // link of the target itself.
  TempFolder folder;
  const std::string save = folder / "save";
  WriteRaw(save, ToBytes("current"));
  ASSERT_EQ(::link(save.c_str(), FileSystem::BackupPath(save).c_str()), 0);
  ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "next", KeepBackup::Yes).ok());
  // Renaming one hard link over another link of the same file does nothing and leaves both names.
  // A staged link to the old save, renamed onto this backup, would therefore stay in the folder as
  // a third name.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save", "save.bak"}));
  EXPECT_EQ(ReadRaw(save), ToBytes("next"));
  EXPECT_EQ(ReadRaw(FileSystem::BackupPath(save)), ToBytes("current"));

  // And the saves after it rotate as usual.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "third", KeepBackup::Yes).ok());
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save", "save.bak"}));
  EXPECT_EQ(ReadRaw(FileSystem::BackupPath(save)), ToBytes("next"));
}

TEST(FileSystem, WhatIsNotARegularFileNeverBecomesTheBackup) {
  TempFolder folder;
  const std::string save = folder / "save";
  const std::string backup = FileSystem::BackupPath(save);
  WriteRaw(backup, ToBytes("the last good save"));
  for (const char* kind : {"fifo", "symbolic link"}) {
    SCOPED_TRACE(kind);
    // The symbolic link points at the backup itself, so a save that wrote through the link would
    // overwrite the last good content.
    if (std::string(kind) == "fifo") MakeFifo(save);
    else std::filesystem::create_symlink(backup, save);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "new", KeepBackup::Yes).ok());
    EXPECT_EQ(ReadRaw(save), ToBytes("new"));
    EXPECT_FALSE(IsFifo(backup));
    EXPECT_FALSE(std::filesystem::is_symlink(backup));
    EXPECT_EQ(ReadRaw(backup), ToBytes("the last good save"));
    // Frees the name for the next kind, since creating a symbolic link fails where a file already
    // exists.
    std::filesystem::remove(save);
  }
}

TEST(FileSystem, NewFoldersAreFlushedIntoTheirParents) {
  TempFolder folder;
  const std::string deep = folder / "a/b/c";
  std::vector<FileOpRecord> trace;
  {
    FileFaultInjector counter;
    // CreateFolders returns the error text, and an empty string means success.
    ASSERT_EQ(FileSystem::CreateFolders(deep), "");
    trace = counter.trace();
  }
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  // Each mkdir is followed by a flush of the folder that holds the new entry.
  std::vector<std::string> steps;
  // Cutting off the temporary folder's own path leaves "/a" and so on. For that folder itself
  // nothing remains, hence the expected "fsync folder " with a trailing space.
  for (const FileOpRecord& r : trace)
    if (r.op == FileOp::MakeFolder || r.op == FileOp::FsyncFolder)
      steps.push_back(std::string(FileOpName(r.op)) + " " + r.path.substr(folder.path().size()));
  // The order matters as well: a parent's new entry is flushed before the next level is made
  // inside it.
  EXPECT_EQ(steps, (std::vector<std::string>{"mkdir /a", "fsync folder ", "mkdir /a/b", "fsync folder /a",
                                             "mkdir /a/b/c", "fsync folder /a/b"}));
  {
    // The trailing slash must not be taken for one more folder to create.
    FileFaultInjector counter;
    ASSERT_EQ(FileSystem::CreateFolders(deep + "/"), "");
    EXPECT_EQ(counter.operations(), 0) << "an existing folder costs no operation";
  }

  // A file system that cannot flush folders is no fault; a failing flush is.
  struct Case {
    int error;
    const char* reason;  // empty: success
  };
  for (const Case& c : {Case{EINVAL, ""}, Case{EIO, "fsync folder"}}) {
    SCOPED_TRACE(c.error);
    // Each error gets a folder name of its own, so that mkdir has work to do and the third
    // operation is the flush.
    const std::string fresh = folder / ("fresh" + std::to_string(c.error));
    FileFaultInjector injector(FileFaultInjector::Mode::FailOnly, 3, c.error);  // mkdir, open folder, fsync
    const std::string why = FileSystem::CreateFolders(fresh);
    // Proves that the fault was reached; without this the EINVAL case would also pass if no flush
    // were tried.
    EXPECT_EQ(injector.faultsInjected(), 1);
    if (*c.reason == 0) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_TRUE(Contains(why, c.reason)) << why;
      EXPECT_TRUE(Contains(why, "Input/output error")) << why;
    }
  }

  WriteRaw(folder / "file", ToBytes("x"));
  // A regular file is refused both as a parent and as the final folder, so a path that merely
  // exists is not enough.
  EXPECT_EQ(FileSystem::CreateFolders(folder / "file/sub"), "Not a directory");
  EXPECT_EQ(FileSystem::CreateFolders(folder / "file"), "Not a directory");
}

}  // namespace
}  // namespace fp::test
