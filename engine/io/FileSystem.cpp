#include "engine/io/FileSystem.h"

#include "engine/io/FileOps.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fp {

namespace {

constexpr size_t kReadChunkBytes = 64 * 1024;
// Names are unique per process (pid + sequence); a clash means a leftover of an
// earlier process with the same pid, so a few fresh names always get past it.
constexpr int kNameAttempts = 16;

std::atomic<unsigned long> gTemporarySequence{0};

std::string Reason(int error) { return std::generic_category().message(error); }

std::string FolderOf(const std::string& path) {
  std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? std::string(".") : parent;
}

std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

std::string NextTemporaryName(const std::string& path) {
  return fmt::format("{}{}-{}", TemporaryPrefix(path), static_cast<long>(::getpid()), ++gTemporarySequence);
}

// "Cannot save "x": fsync "x.tmp-1-2" failed: Input/output error"
std::string FailureText(const std::string& context, std::string_view operation, int error) {
  return fmt::format("{}: {} failed: {}", context, operation, Reason(error));
}

std::string Quoted(std::string_view operation, const std::string& path) {
  return fmt::format("{} \"{}\"", operation, path);
}

// Removes a temporary after a failure and returns the failure, extended when the
// temporary could not be removed either.
Status Discard(const std::string& temporary, std::string failure) {
  if (int r = FileOps::Unlink(temporary); r < 0 && r != -ENOENT)
    failure += fmt::format("; removing the temporary \"{}\" also failed: {}", temporary, Reason(-r));
  return Status::Failure(std::move(failure));
}

// Writes all of `bytes` in chunks; 0 or the errno of the failing call.
int WriteAll(int fd, const std::string& path, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t size = std::min(FileSystem::kWriteChunkBytes, bytes.size() - done);
    const long written = FileOps::Write(fd, path, bytes.data() + done, size);
    if (written < 0) return static_cast<int>(-written);
    if (written == 0) return EIO;  // no progress: would loop for ever
    done += static_cast<size_t>(written);
  }
  return 0;
}

// Makes the renames in `folder` durable.
Status SyncFolder(const std::string& context, const std::string& folder) {
  const int fd = FileOps::OpenFolder(folder);
  if (fd < 0) return Status::Failure(FailureText(context, Quoted("open folder", folder), -fd));
  int r = FileOps::FsyncFolder(fd, folder);
  // Some file systems cannot flush a folder (EINVAL); there is nothing stronger
  // to fall back to, and the rename has already happened.
  if (r == -EINVAL) r = 0;
  const int closed = FileOps::Close(fd, folder);
  if (r < 0) return Status::Failure(FailureText(context, Quoted("fsync folder", folder), -r));
  if (closed < 0) return Status::Failure(FailureText(context, Quoted("close folder", folder), -closed));
  return Status::Ok();
}

// Creates a new file under a fresh temporary name of `path`; the descriptor or -errno.
int CreateTemporary(const std::string& path, std::string& temporary) {
  int fd = -EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && fd == -EEXIST; ++attempt) {
    temporary = NextTemporaryName(path);
    fd = FileOps::CreateExclusive(temporary);
  }
  return fd;
}

bool MeansNoHardLinks(int error) {
  return error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS;
}

// Copies `source` into the new file `copy`, flushed. `sourceMissing` is set (and
// Ok returned) when there is no source to copy.
Status CopyForBackup(const std::string& context, const std::string& source, const std::string& copy,
                     bool& sourceMissing) {
  sourceMissing = false;
  const int in = FileOps::OpenForRead(source);
  if (in == -ENOENT) {
    sourceMissing = true;
    return Status::Ok();
  }
  if (in < 0) return Status::Failure(FailureText(context, Quoted("open", source), -in));
  const int out = FileOps::CreateExclusive(copy);
  if (out < 0) {
    FileOps::Close(in, source);
    return Status::Failure(FailureText(context, Quoted("open", copy), -out));
  }
  std::string failure;
  std::vector<uint8_t> buffer(kReadChunkBytes);
  for (;;) {
    const long got = FileOps::Read(in, source, buffer.data(), buffer.size());
    if (got < 0) {
      failure = FailureText(context, Quoted("read", source), static_cast<int>(-got));
      break;
    }
    if (got == 0) break;
    if (int e = WriteAll(out, copy, std::span(buffer.data(), static_cast<size_t>(got)))) {
      failure = FailureText(context, Quoted("write", copy), e);
      break;
    }
  }
  FileOps::Close(in, source);  // read-only: a failing close loses nothing
  if (failure.empty()) {
    if (int r = FileOps::Fsync(out, copy); r < 0) failure = FailureText(context, Quoted("fsync", copy), -r);
  }
  const int closed = FileOps::Close(out, copy);
  if (failure.empty() && closed < 0) failure = FailureText(context, Quoted("close", copy), -closed);
  if (!failure.empty()) return Discard(copy, std::move(failure));
  return Status::Ok();
}

// Puts the current content of `path` at its .bak name, atomically: the old .bak
// stays whole until the new one replaces it by rename.
Status KeepPrevious(const std::string& context, const std::string& path) {
  std::string staged;
  int r = -EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && r == -EEXIST; ++attempt) {
    staged = NextTemporaryName(path);
    r = FileOps::Link(path, staged);
  }
  if (r == -ENOENT) return Status::Ok();  // first save: nothing to keep
  if (r < 0 && MeansNoHardLinks(-r)) {
    bool missing = false;
    if (Status s = CopyForBackup(context, path, staged, missing); !s) return s;
    if (missing) return Status::Ok();
  } else if (r < 0) {
    return Status::Failure(FailureText(context, fmt::format("link \"{}\" to \"{}\"", path, staged), -r));
  }
  const std::string backup = FileSystem::BackupPath(path);
  if (int e = FileOps::Rename(staged, backup); e < 0)
    return Discard(staged, FailureText(context, fmt::format("rename \"{}\" to \"{}\"", staged, backup), -e));
  return Status::Ok();
}

}  // namespace

ReadResult FileSystem::ReadFile(const std::string& path, size_t maxBytes) {
  const std::string context = fmt::format("Cannot read \"{}\"", path);
  ReadResult result;
  const int fd = FileOps::OpenForRead(path);
  if (fd < 0) {
    result.status = fd == -ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = FailureText(context, "open", -fd);
    return result;
  }
  std::vector<uint8_t>& bytes = result.bytes;
  for (;;) {
    const size_t have = bytes.size();
    if (have > maxBytes) {
      result.error = fmt::format("{}: the file is larger than {} bytes", context, maxBytes);
      break;
    }
    // Asks for at most one byte beyond the limit: enough to see it is exceeded.
    const size_t want = std::min(kReadChunkBytes, maxBytes + 1 - have);
    bytes.resize(have + want);
    const long got = FileOps::Read(fd, path, bytes.data() + have, want);
    if (got < 0) {
      result.error = FailureText(context, "read", static_cast<int>(-got));
      break;
    }
    bytes.resize(have + static_cast<size_t>(got));
    if (got == 0) {
      result.status = ReadStatus::Ok;
      break;
    }
  }
  FileOps::Close(fd, path);  // read-only: a failing close loses nothing
  if (!result.ok()) {
    result.status = ReadStatus::Failed;
    result.bytes.clear();
  }
  return result;
}

Status FileSystem::WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, KeepBackup keepBackup) {
  const std::string context = fmt::format("Cannot save \"{}\"", path);
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return Status::Failure(FailureText(context, Quoted("open", temporary), -fd));

  if (int e = WriteAll(fd, temporary, bytes)) {
    FileOps::Close(fd, temporary);
    return Discard(temporary, FailureText(context, Quoted("write", temporary), e));
  }
  if (int r = FileOps::Fsync(fd, temporary); r < 0) {
    FileOps::Close(fd, temporary);
    return Discard(temporary, FailureText(context, Quoted("fsync", temporary), -r));
  }
  // Some file systems report deferred write errors only at close.
  if (int r = FileOps::Close(fd, temporary); r < 0)
    return Discard(temporary, FailureText(context, Quoted("close", temporary), -r));

  if (keepBackup == KeepBackup::Yes) {
    if (Status s = KeepPrevious(context, path); !s) return Discard(temporary, s.error());
  }
  if (int r = FileOps::Rename(temporary, path); r < 0)
    return Discard(temporary, FailureText(context, fmt::format("rename \"{}\" to \"{}\"", temporary, path), -r));
  return SyncFolder(context, FolderOf(path));
}

Status FileSystem::WriteFileAtomic(const std::string& path, std::string_view text, KeepBackup keepBackup) {
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), keepBackup);
}

Status FileSystem::MoveAside(const std::string& path) {
  const std::string context = fmt::format("Cannot move \"{}\" aside", path);
  const std::string corrupt = CorruptPath(path);
  if (int r = FileOps::Rename(path, corrupt); r < 0)
    return Status::Failure(FailureText(context, fmt::format("rename to \"{}\"", corrupt), -r));
  return SyncFolder(context, FolderOf(path));
}

Expected<int> FileSystem::RemoveStaleTemporaries(const std::string& path) {
  const std::string context = fmt::format("Cannot remove the temporaries of \"{}\"", path);
  const std::string prefix = std::filesystem::path(TemporaryPrefix(path)).filename().string();
  const std::string folder = FolderOf(path);
  std::vector<std::string> stale;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) stale.push_back(it->path().string());
  }
  if (ec) return Expected<int>::Failure(fmt::format("{}: listing \"{}\" failed: {}", context, folder, ec.message()));
  int removed = 0;
  for (const std::string& file : stale) {
    if (int r = FileOps::Unlink(file); r < 0 && r != -ENOENT)
      return Expected<int>::Failure(FailureText(context, Quoted("unlink", file), -r));
    ++removed;
  }
  return removed;
}

}  // namespace fp
