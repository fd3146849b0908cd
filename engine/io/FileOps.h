#pragma once
// The primitive operations the file layer is built from. Every open, read, write,
// fsync, close, rename, link, unlink, stat and mkdir of FileSystem goes through
// here and nowhere else, so FileFaultInjector can number them and fail any one
// of them.
//
// Results carry the error in the return value: >= 0 is success (a descriptor or
// a byte count), -errno is failure. errno itself is never consulted afterwards.
// `path` on descriptor operations names the file for traces and error texts.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fp {

enum class FileOp { Open, Read, Write, Fsync, Close, Rename, Link, Unlink, OpenFolder, FsyncFolder, Stat, MakeFolder };

const char* FileOpName(FileOp op);

enum class FileKind { Regular, Folder, SymbolicLink, Fifo, Socket, CharacterDevice, BlockDevice, Other };

// "a FIFO", "a folder", ...: for texts such as "it is a FIFO, not a regular file".
const char* FileKindName(FileKind kind);

// What a stat tells the file layer: the kind, and the identity that says whether
// two names are hard links of one file.
struct FileInfo {
  FileKind kind = FileKind::Other;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool SameFileAs(const FileInfo& other) const { return device == other.device && inode == other.inode; }
};

class FileOps {
public:
  // Never blocks: a FIFO or a device opens at once (without O_NONBLOCK a FIFO
  // with no writer would wait for ever), so the caller can look at it with Stat
  // and refuse it.
  static int OpenForRead(const std::string& path);
  // Creates a new file for writing, mode 0600; -EEXIST when the name is taken.
  static int CreateExclusive(const std::string& path);
  static long Read(int fd, const std::string& path, uint8_t* dst, size_t size);
  static long Write(int fd, const std::string& path, const uint8_t* src, size_t size);
  static int Fsync(int fd, const std::string& path);
  // The descriptor is released even when the close (or an injected fault) fails.
  static int Close(int fd, const std::string& path);
  static int Rename(const std::string& from, const std::string& to);
  static int Link(const std::string& existing, const std::string& created);
  static int Unlink(const std::string& path);
  static int OpenFolder(const std::string& path);
  static int FsyncFolder(int fd, const std::string& path);
  // fstat of an open descriptor.
  static int Stat(int fd, const std::string& path, FileInfo& info);
  // lstat: a symbolic link is described, not followed.
  static int StatPath(const std::string& path, FileInfo& info);
  // mkdir with mode 0777 (less the umask); -EEXIST when the name is taken.
  static int MakeFolder(const std::string& path);
};

}  // namespace fp
