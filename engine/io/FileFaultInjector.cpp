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

int FileFaultInjector::Check(FileOp op, const std::string& path) {
  std::lock_guard lock(gMutex);
  FileFaultInjector* self = gInstalled;
  if (!self) return 0;
  const int number = static_cast<int>(self->trace_.size()) + 1;
  bool fail = false;
  switch (self->mode_) {
    case Mode::CountOnly: break;
    case Mode::FailOnly: fail = number == self->operation_; break;
    case Mode::FailFrom: fail = number >= self->operation_; break;
  }
  self->trace_.push_back({op, path, fail});
  if (fail) {
    ++self->faults_;
    return self->error_;
  }
  if (op == FileOp::Link && self->noHardLinks_) return EPERM;
  return 0;
}

}  // namespace fp
