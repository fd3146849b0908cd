#include "engine/io/FileOps.h"

#include "engine/io/FileFaultInjector.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fp {

namespace {

// Maps a POSIX return to the "-errno on failure" convention, retrying the calls
// a signal interrupted before they did anything.
template <class Call>
auto Retry(Call call) -> decltype(call()) {
  for (;;) {
    auto r = call();
    if (r >= 0) return r;
    if (errno != EINTR) return -errno;
  }
}

}  // namespace

const char* FileOpName(FileOp op) {
  switch (op) {
    case FileOp::Open: return "open";
    case FileOp::Read: return "read";
    case FileOp::Write: return "write";
    case FileOp::Fsync: return "fsync";
    case FileOp::Close: return "close";
    case FileOp::Rename: return "rename";
    case FileOp::Link: return "link";
    case FileOp::Unlink: return "unlink";
    case FileOp::OpenFolder: return "open folder";
    case FileOp::FsyncFolder: return "fsync folder";
  }
  return "?";
}

int FileOps::OpenForRead(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::Open, path)) return -e;
  return Retry([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
}

int FileOps::CreateExclusive(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::Open, path)) return -e;
  return Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
}

long FileOps::Read(int fd, const std::string& path, uint8_t* dst, size_t size) {
  if (int e = FileFaultInjector::Check(FileOp::Read, path)) return -e;
  return Retry([&] { return static_cast<long>(::read(fd, dst, size)); });
}

long FileOps::Write(int fd, const std::string& path, const uint8_t* src, size_t size) {
  if (int e = FileFaultInjector::Check(FileOp::Write, path)) return -e;
  return Retry([&] { return static_cast<long>(::write(fd, src, size)); });
}

int FileOps::Fsync(int fd, const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::Fsync, path)) return -e;
  return Retry([&] { return ::fsync(fd); });
}

int FileOps::Close(int fd, const std::string& path) {
  int injected = FileFaultInjector::Check(FileOp::Close, path);
  // Linux releases the descriptor even when close reports an error, and a retry
  // after EINTR could close a descriptor another thread has just been given.
  int r = ::close(fd);
  if (injected) return -injected;
  return r == 0 || errno == EINTR ? 0 : -errno;
}

int FileOps::Rename(const std::string& from, const std::string& to) {
  if (int e = FileFaultInjector::Check(FileOp::Rename, to)) return -e;
  return Retry([&] { return ::rename(from.c_str(), to.c_str()); });
}

int FileOps::Link(const std::string& existing, const std::string& created) {
  if (int e = FileFaultInjector::Check(FileOp::Link, created)) return -e;
  return Retry([&] { return ::link(existing.c_str(), created.c_str()); });
}

int FileOps::Unlink(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::Unlink, path)) return -e;
  return Retry([&] { return ::unlink(path.c_str()); });
}

int FileOps::OpenFolder(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::OpenFolder, path)) return -e;
  return Retry([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

int FileOps::FsyncFolder(int fd, const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::FsyncFolder, path)) return -e;
  return Retry([&] { return ::fsync(fd); });
}

}  // namespace fp
