/*
 * Wraps the POSIX file calls so that each returns zero or more on success and a negative errno on
 * failure. A method first asks FileFaultInjector whether the operation should fail, then makes the
 * system call through Retry; Close differs, as it calls the system in either case and only once.
 * The two stat methods reduce their result to a FileInfo. No state is kept here: an opened
 * descriptor belongs to the caller, who has to close it.
 */
#include "engine/io/FileOps.h"

#include "engine/io/FileFaultInjector.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fp {

namespace {

// Maps a POSIX return to the "-errno on failure" convention, retrying the calls
// a signal interrupted before they did anything.
template <class Call>
auto Retry(Call call) -> decltype(call()) {
  for (;;) {
    auto r = call();
    // A short count is a success and comes back as it is, so a caller that needs all its bytes has
    // to call again for the rest.
    if (r >= 0) return r;
    if (errno != EINTR) return -errno;
  }
}

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISLNK(mode)) return FileKind::SymbolicLink;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  if (S_ISCHR(mode)) return FileKind::CharacterDevice;
  if (S_ISBLK(mode)) return FileKind::BlockDevice;
  return FileKind::Other;
}

void Describe(const struct stat& st, FileInfo& info) {
  info.kind = KindOf(st.st_mode);
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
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
    case FileOp::Stat: return "stat";
    case FileOp::MakeFolder: return "mkdir";
  }
  return "?";
}

const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Regular: return "a regular file";
    case FileKind::Folder: return "a folder";
    case FileKind::SymbolicLink: return "a symbolic link";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::Socket: return "a socket";
    case FileKind::CharacterDevice: return "a character device";
    case FileKind::BlockDevice: return "a block device";
    case FileKind::Other: break;
  }
  return "a special file";
}

int FileOps::OpenForRead(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::Open, path)) return -e;
  // O_NONBLOCK keeps the open of a FIFO without a writer from hanging, so the caller gets a
  // descriptor whose kind Stat can tell.
  return Retry([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
}

int FileOps::CreateExclusive(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::Open, path)) return -e;
  // O_EXCL makes an existing name, even a dangling symbolic link, fail with EEXIST, so nothing
  // already there is overwritten. Mode 0600 gives access to the owner alone.
  return Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
}

long FileOps::Read(int fd, const std::string& path, uint8_t* dst, size_t size) {
  if (int e = FileFaultInjector::Check(FileOp::Read, path)) return -e;
  return Retry([&] { return static_cast<long>(::read(fd, dst, size)); });
}

long FileOps::Write(int fd, const std::string& path, const uint8_t* src, size_t size) {
  // A test may also shorten the call, as the kernel may (a signal, a full disk).
  if (int e = FileFaultInjector::CheckWrite(path, size)) return -e;
  // CheckWrite may have lowered size, so the count returned can be smaller than the caller asked
  // for.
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
  // The descriptor is gone by now even when a fault is reported, so the caller must not close it
  // again.
  if (injected) return -injected;
  return r == 0 || errno == EINTR ? 0 : -errno;
}

int FileOps::Rename(const std::string& from, const std::string& to) {
  // The trace names the target path here, not the source.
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
  // O_DIRECTORY refuses anything but a folder with ENOTDIR. FsyncFolder takes a descriptor like
  // this one to make new or renamed entries durable.
  return Retry([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

int FileOps::FsyncFolder(int fd, const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::FsyncFolder, path)) return -e;
  return Retry([&] { return ::fsync(fd); });
}

int FileOps::Stat(int fd, const std::string& path, FileInfo& info) {
  if (int e = FileFaultInjector::Check(FileOp::Stat, path)) return -e;
  struct stat st {};
  // On failure info keeps its old contents.
  if (int r = Retry([&] { return ::fstat(fd, &st); }); r < 0) return r;
  Describe(st, info);
  return 0;
}

int FileOps::StatPath(const std::string& path, FileInfo& info) {
  if (int e = FileFaultInjector::Check(FileOp::Stat, path)) return -e;
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link is reported as a link and not as its
  // target.
  if (int r = Retry([&] { return ::lstat(path.c_str(), &st); }); r < 0) return r;
  Describe(st, info);
  return 0;
}

int FileOps::MakeFolder(const std::string& path) {
  if (int e = FileFaultInjector::Check(FileOp::MakeFolder, path)) return -e;
  // The umask trims 0777. Only one level is created: a missing parent gives -ENOENT, and a name
  // already taken gives -EEXIST.
  return Retry([&] { return ::mkdir(path.c_str(), 0777); });
}

}  // namespace fp
