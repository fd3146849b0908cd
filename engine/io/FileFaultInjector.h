#pragma once
// Fault injection for the file layer, for tests. While an injector lives, every
// primitive operation of FileOps is numbered from 1 and recorded; the plan decides
// which of them fail (with `error`, EIO by default) instead of running:
//   CountOnly  nothing fails; operations() tells how many a save performs
//   FailOnly   operation number K fails, the ones after it run normally
//   FailFrom   K and every later operation fail, as if the process died at K
//              (nothing after K reaches the disk, cleanup included)
// A test counts a save's operations once, then loops K over all of them.
// Independently of the plan, writes can be made to behave like the kernel's
// under pressure: each call moving at most a few bytes (SetShortWrites), or the
// disk filling up part way through a call (SetDiskSpace).
//
// Process-wide and meant for tests only: at most one injector at a time.

#include "engine/io/FileOps.h"

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

namespace fp {

struct FileOpRecord {
  FileOp op;
  std::string path;
  bool failed;  // this operation was failed by the plan
};

class FileFaultInjector {
public:
  enum class Mode { CountOnly, FailOnly, FailFrom };

  explicit FileFaultInjector(Mode mode = Mode::CountOnly, int operation = 0, int error = EIO);
  ~FileFaultInjector();
  FileFaultInjector(const FileFaultInjector&) = delete;
  FileFaultInjector& operator=(const FileFaultInjector&) = delete;

  // Makes every hard link fail with EPERM (as on file systems without hard
  // links) so the copying fallback runs. These refusals are not plan faults and
  // are not in faultsInjected(), but the link attempt is still an operation.
  void SetNoHardLinks(bool noHardLinks);
  // Every write call moves at most `bytes` (> 0) bytes and reports the short
  // count, as a write interrupted by a signal does. 0 lifts the limit.
  void SetShortWrites(size_t bytes);
  // From now on the disk takes only `bytes` more bytes: the write that reaches
  // the limit moves what still fits and reports the short count, and every
  // write after it fails with ENOSPC (counted in faultsInjected() and marked
  // failed in the trace).
  void SetDiskSpace(size_t bytes);

  int operations() const;
  int faultsInjected() const;
  std::vector<FileOpRecord> trace() const;

private:
  friend class FileOps;
  // 0 to run the operation, else the errno it fails with. Called by FileOps only.
  static int Check(FileOp op, const std::string& path);
  // Check for a write of `size` bytes, which it may lower.
  static int CheckWrite(const std::string& path, size_t& size);
  // With gMutex held.
  int Decide(FileOp op, const std::string& path);

  Mode mode_;
  int operation_;
  int error_;
  bool noHardLinks_ = false;
  size_t shortWrites_ = 0;  // 0: no limit
  bool diskLimited_ = false;
  size_t diskSpace_ = 0;
  int faults_ = 0;
  std::vector<FileOpRecord> trace_;
};

}  // namespace fp
