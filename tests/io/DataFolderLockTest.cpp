// The data folder's lock: one holder at a time, released with its holder.

#include "IoTestSupport.h"

#include "engine/io/DataFolderLock.h"

#include <unistd.h>

namespace fp::test {
namespace {

// Takes the data folder's lock on a temporary folder and checks who holds it as lock objects are
// moved, overwritten and refused. The first test takes one folder through held, refused, moved and
// released, so its steps depend on their order. The second asks for a folder that does not exist
// and expects an error that is not reported as in use.
TEST(DataFolderLock, OneHolderAtATimeAndTheRefusalNamesIt) {
  TempFolder folder;
  DataFolderLock first = DataFolderLock::Acquire(folder.path());
  ASSERT_TRUE(first.held()) << first.error();
  EXPECT_EQ(first.error(), "");

  // flock locks belong to the open file, so even this process is refused.
  const DataFolderLock second = DataFolderLock::Acquire(folder.path());
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.inUse());
  EXPECT_EQ(second.error(), "the data folder \"" + folder.path() + "\" is in use by another running game (process " +
                                std::to_string(::getpid()) + ")");

  DataFolderLock moved = std::move(first);
  EXPECT_TRUE(moved.held());
  EXPECT_FALSE(DataFolderLock::Acquire(folder.path()).held()) << "moving the lock keeps it";
  // Assigning an empty lock must release the held one at once: the variable stays in scope, so its
  // destructor cannot be what frees the folder here.
  moved = DataFolderLock();
  const DataFolderLock third = DataFolderLock::Acquire(folder.path());
  EXPECT_TRUE(third.held()) << "released with its holder: " << third.error();
  EXPECT_EQ(folder.Names(), std::vector<std::string>{DataFolderLock::kFileName});
}

TEST(DataFolderLock, AFolderThatCannotTakeTheLockFileIsNotInUse) {
  TempFolder folder;
  const DataFolderLock lock = DataFolderLock::Acquire(folder / "missing");
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.inUse());
  EXPECT_NE(lock.error().find("cannot lock the data folder \"" + (folder / "missing") + "\""), std::string::npos)
      << lock.error();
  EXPECT_NE(lock.error().find("No such file or directory"), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace fp::test
