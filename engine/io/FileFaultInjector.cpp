/*
 * Decides for each file operation whether it runs or fails with a chosen errno. The constructor
 * registers the object in a global pointer and the destructor clears it; in between, the static
 * Check and CheckWrite find it there, and with none installed they let the operation run. Both go
 * through Decide, which numbers and records the operation.
 */
#include "engine/io/FileFaultInjector.h"

#include <mutex>
#include <stdexcept>

namespace fp {

namespace {

// Saves may run on worker threads; the installed injector and its counters are
// only touched under this lock.
std::mutex gMutex;
FileFaultInjector* gInstalled = nullptr;

}  // namespace

FileFaultInjector::FileFaultInjector(Mode mode, int operation, int error)
    : mode_(mode), operation_(operation), error_(error) {
  if (mode != Mode::CountOnly && operation < 1) throw std::invalid_argument("fault operations are numbered from 1");
  // Zero would read as "run the operation" in Check's result, so a planned fault would be recorded
  // yet never happen.
  if (error <= 0) throw std::invalid_argument("an injected fault needs a positive errno");
  std::lock_guard lock(gMutex);
  if (gInstalled) throw std::logic_error("a FileFaultInjector is already installed");
  gInstalled = this;
}

FileFaultInjector::~FileFaultInjector() {
  std::lock_guard lock(gMutex);
  gInstalled = nullptr;
}

void FileFaultInjector::SetNoHardLinks(bool noHardLinks) {
  std::lock_guard lock(gMutex);
  noHardLinks_ = noHardLinks;
}

int FileFaultInjector::operations() const {
  std::lock_guard lock(gMutex);
  return static_cast<int>(trace_.size());
}

int FileFaultInjector::faultsInjected() const {
  std::lock_guard lock(gMutex);
  return faults_;
}

std::vector<FileOpRecord> FileFaultInjector::trace() const {
  std::lock_guard lock(gMutex);
  return trace_;
}

void FileFaultInjector::SetShortWrites(size_t bytes) {
  std::lock_guard lock(gMutex);
  shortWrites_ = bytes;
}

void FileFaultInjector::SetDiskSpace(size_t bytes) {
  std::lock_guard lock(gMutex);
  diskLimited_ = true;
  diskSpace_ = bytes;
}

int FileFaultInjector::Decide(FileOp op, const std::string& path) {
  // The trace doubles as the counter: with two records stored this is operation 3, which fails
  // under FailOnly or FailFrom when operation_ is 3.
  const int number = static_cast<int>(trace_.size()) + 1;
  bool fail = false;
  switch (mode_) {
    case Mode::CountOnly: break;
    case Mode::FailOnly: fail = number == operation_; break;
    case Mode::FailFrom: fail = number >= operation_; break;
  }
  trace_.push_back({op, path, fail});
  if (fail) {
    ++faults_;
    return error_;
  }
  if (op == FileOp::Link && noHardLinks_) return EPERM;
  return 0;
}

int FileFaultInjector::Check(FileOp op, const std::string& path) {
  std::lock_guard lock(gMutex);
  FileFaultInjector* self = gInstalled;
  return self ? self->Decide(op, path) : 0;
}

int FileFaultInjector::CheckWrite(const std::string& path, size_t& size) {
  std::lock_guard lock(gMutex);
  FileFaultInjector* self = gInstalled;
  if (!self) return 0;
  if (int e = self->Decide(FileOp::Write, path)) return e;
  if (self->shortWrites_ > 0 && size > self->shortWrites_) size = self->shortWrites_;
  // The short-write cap comes first: with a cap of 10 and 4 bytes of space, size goes from 100 to
  // 10 to 4, and the next non-empty write gets ENOSPC.
  if (self->diskLimited_ && size > 0) {
    if (self->diskSpace_ == 0) {
      ++self->faults_;
      // Decide has just appended this write's record under the same lock, so back() is the right
      // one.
      self->trace_.back().failed = true;
      return ENOSPC;
    }
    if (size > self->diskSpace_) size = self->diskSpace_;
    self->diskSpace_ -= size;
  }
  return 0;
}

}  // namespace fp
