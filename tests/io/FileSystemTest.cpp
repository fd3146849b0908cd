// Whole-file reads, atomic writes with backups, moving bad files aside.

#include "IoTestSupport.h"

#include "engine/io/FileFaultInjector.h"
#include "engine/io/FileSystem.h"

#include <sys/stat.h>

namespace fp::test {
namespace {

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(FileSystem, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  const ReadResult missing = FileSystem::ReadFile(folder / "absent");
  EXPECT_TRUE(missing.missing());
  EXPECT_TRUE(Contains(missing.error, folder / "absent")) << missing.error;

  std::filesystem::create_directory(folder / "a folder");
  const ReadResult folderRead = FileSystem::ReadFile(folder / "a folder");
  EXPECT_TRUE(folderRead.failed());
  EXPECT_TRUE(Contains(folderRead.error, "read failed: Is a directory")) << folderRead.error;

  WriteRaw(folder / "file", ToBytes("content"));
  const ReadResult underFile = FileSystem::ReadFile(folder / "file/x");
  EXPECT_TRUE(underFile.failed()) << underFile.error;  // ENOTDIR is not "missing"

  ReadResult faulty;
  {
    FileFaultInjector injector(FileFaultInjector::Mode::FailOnly, 2);  // the first read
    faulty = FileSystem::ReadFile(folder / "file");
  }
  EXPECT_TRUE(faulty.failed());
  EXPECT_TRUE(faulty.bytes.empty());
  EXPECT_TRUE(Contains(faulty.error, "read failed: Input/output error")) << faulty.error;
}

TEST(FileSystem, ReadsWholeFilesUpToTheLimit) {
  TempFolder folder;
  const Bytes large = RandomBytes(3 * 64 * 1024 + 17, 1);  // several read chunks
  struct Case {
    const char* name;
    Bytes bytes;
    size_t limit;
    bool ok;
  };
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

    const Bytes second = RandomBytes(2 * FileSystem::kWriteChunkBytes + 5, 2);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, second, KeepBackup::Yes).ok());
    EXPECT_TRUE(ReadRaw(save) == second);
    EXPECT_EQ(ReadRaw(FileSystem::BackupPath(save)), ToBytes("first"));

    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "third", KeepBackup::Yes).ok());
    EXPECT_EQ(ReadRaw(save), ToBytes("third"));
    EXPECT_TRUE(ReadRaw(FileSystem::BackupPath(save)) == second);

    ASSERT_TRUE(FileSystem::WriteFileAtomic(save, "", KeepBackup::No).ok());
    EXPECT_EQ(ReadRaw(save), Bytes{});
    EXPECT_TRUE(ReadRaw(FileSystem::BackupPath(save)) == second);  // untouched without the flag
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"save", "save.bak"}));  // no temporaries left

    struct stat st {};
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

  const Status s = FileSystem::MoveAside(save);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(Contains(s.error(), save)) << s.error();
  EXPECT_TRUE(Contains(s.error(), "No such file or directory")) << s.error();
}

TEST(FileSystem, RemovesOnlyTheTemporariesOfItsFile) {
  TempFolder folder;
  for (const char* name : {"save", "save.bak", "save.tmp-41-3", "save.tmp-7-1", "save.tmp-", "other.tmp-41-3",
                           "xsave.tmp-1-1"})
    WriteRaw(folder / name, ToBytes(name));
  const Expected<int> removed = FileSystem::RemoveStaleTemporaries(folder / "save");
  ASSERT_TRUE(removed.ok()) << removed.error();
  EXPECT_EQ(removed.value(), 2);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.tmp-41-3", "save", "save.bak", "save.tmp-", "xsave.tmp-1-1"}));
}

}  // namespace
}  // namespace fp::test
