#pragma once
// The primitive operations the file layer is built from. Every open, read, write,
// fsync, close, rename, link and unlink of FileSystem goes through here and
// nowhere else, so FileFaultInjector can number them and fail any one of them.
//
// Results carry the error in the return value: >= 0 is success (a descriptor or
// a byte count), -errno is failure. errno itself is never consulted afterwards.
// `path` on descriptor operations names the file for traces and error texts.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fp {

enum class FileOp { Open, Read, Write, Fsync, Close, Rename, Link, Unlink, OpenFolder, FsyncFolder };

const char* FileOpName(FileOp op);

class FileOps {
public:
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
};

}  // namespace fp
