#pragma once
// One running game per data folder. Two games on one folder would each write
// their whole preferences table, so whichever saved last would silently drop
// the other's progress. The game therefore holds an advisory lock (flock) on
// "<folder>/Instance.lock" for as long as it runs; the kernel drops the lock
// when the process ends, however it ends, so a crash never leaves the folder
// locked. The file stays: deleting a lock file races with the next locker.
//
// Advisory: only code that asks for the lock is kept out. The holder writes its
// process id into the file, so the refusal can say who holds it.

#include <string>

namespace fp {

class DataFolderLock {
public:
  static constexpr const char* kFileName = "Instance.lock";

  // Takes the lock of `folder` (which must exist) without waiting.
  static DataFolderLock Acquire(const std::string& folder);

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another process holds the lock (error() says so, with its id when known).
  bool inUse() const { return inUse_; }
  // Why the lock is not held: one line naming the folder; empty when held.
  const std::string& error() const { return error_; }

private:
  int fd_ = -1;
  bool inUse_ = false;
  std::string error_;
};

}  // namespace fp
