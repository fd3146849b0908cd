#include "engine/io/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace fp {

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// The process id the holder wrote, or 0 when the file holds none.
long HolderOf(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(text, text + got, pid);
  return ec == std::errc() && end != text ? pid : 0;
}

}  // namespace

DataFolderLock DataFolderLock::Acquire(const std::string& folder) {
  DataFolderLock lock;
  const std::string path = folder + "/" + kFileName;
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    lock.error_ = fmt::format("cannot lock the data folder \"{}\": opening \"{}\" failed: {}", folder, path,
                              Reason(errno));
    return lock;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r < 0 && errno == EINTR);
  if (r < 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      lock.inUse_ = true;
      const long holder = HolderOf(fd);
      lock.error_ = holder > 0 ? fmt::format("the data folder \"{}\" is in use by another running game (process {})",
                                             folder, holder)
                               : fmt::format("the data folder \"{}\" is in use by another running game", folder);
    } else {
      lock.error_ = fmt::format("cannot lock the data folder \"{}\": flock \"{}\" failed: {}", folder, path,
                                Reason(error));
    }
    ::close(fd);
    return lock;
  }
  // Only the holder writes, so nobody reads a half-written id for long; the id
  // is a courtesy for the refusal text, and failing to write it changes nothing.
  const std::string id = fmt::format("{}\n", static_cast<long>(::getpid()));
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
  }
  lock.fd_ = fd;
  return lock;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(other.fd_), inUse_(other.inUse_), error_(std::move(other.error_)) {
  other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    inUse_ = other.inUse_;
    error_ = std::move(other.error_);
    other.fd_ = -1;
  }
  return *this;
}

}  // namespace fp
