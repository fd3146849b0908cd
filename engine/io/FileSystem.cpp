#include "engine/io/FileSystem.h"

#include "engine/io/FileOps.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace fp {

namespace {

constexpr size_t kReadChunkBytes = 64 * 1024;
// Names are unique per process (pid + sequence); a clash means a leftover of an
// earlier process with the same pid, so a few fresh names always get past it.
constexpr int kNameAttempts = 16;

std::atomic<unsigned long> gTemporarySequence{0};

// The file names of the temporaries this process is writing at the moment.
// They carry this process's id, like the leftovers of an earlier process that
// had the same id (ids repeat across boots), so only this list tells the two
// apart. The sequence number makes a name unique in the process, whatever its
// folder.
std::mutex gInFlightMutex;
std::unordered_set<std::string> gInFlight;

// Marks a temporary as being written, from before the file exists (so a
// clean-up never sees it unmarked) until destruction.
class InFlight {
public:
  InFlight() = default;
  ~InFlight() { Set({}); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  void Set(const std::string& path) {
    std::lock_guard lock(gInFlightMutex);
    if (!name_.empty()) gInFlight.erase(name_);
    name_ = path.empty() ? std::string() : std::filesystem::path(path).filename().string();
    if (!name_.empty()) gInFlight.insert(name_);
  }

private:
  std::string name_;
};

bool IsInFlight(const std::string& name) {
  std::lock_guard lock(gInFlightMutex);
  return gInFlight.contains(name);
}

// Whether the process `pid` still runs. EPERM: it does, under another user.
bool ProcessRuns(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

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
Status SyncFolderFor(const std::string& context, const std::string& folder) {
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

// Creates a new file under a fresh temporary name of `path`, marked in flight;
// the descriptor or -errno.
int CreateTemporary(const std::string& path, std::string& temporary, InFlight& inFlight) {
  int fd = -EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && fd == -EEXIST; ++attempt) {
    temporary = NextTemporaryName(path);
    inFlight.Set(temporary);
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
  FileInfo current;
  if (int r = FileOps::StatPath(path, current); r == -ENOENT) {
    return Status::Ok();  // first save: nothing to keep
  } else if (r < 0) {
    return Status::Failure(FailureText(context, Quoted("stat", path), -r));
  }
  // Only a file can be a backup. A FIFO, a folder or a link in the target's
  // place is no save, and keeping it would push out the backup that is one.
  if (current.kind != FileKind::Regular) return Status::Ok();

  InFlight inFlight;
  std::string staged;
  int r = -EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && r == -EEXIST; ++attempt) {
    staged = NextTemporaryName(path);
    inFlight.Set(staged);
    r = FileOps::Link(path, staged);
  }
  if (r == -ENOENT) return Status::Ok();  // gone since the stat: nothing to keep
  const bool linked = r >= 0;
  if (r < 0 && MeansNoHardLinks(-r)) {
    bool missing = false;
    if (Status s = CopyForBackup(context, path, staged, missing); !s) return s;
    if (missing) return Status::Ok();
  } else if (r < 0) {
    return Status::Failure(FailureText(context, fmt::format("link \"{}\" to \"{}\"", path, staged), -r));
  }
  const std::string backup = FileSystem::BackupPath(path);
  // A save stopped between its two renames leaves the backup a hard link of the
  // target. Renaming one link of a file over another of the same file does
  // nothing and reports success, so the staged name would stay for ever; the
  // backup already holds the current content, so the staged link just goes.
  if (linked) {
    FileInfo old;
    const int r = FileOps::StatPath(backup, old);
    if (r < 0 && r != -ENOENT) return Discard(staged, FailureText(context, Quoted("stat", backup), -r));
    if (r == 0 && old.SameFileAs(current)) {
      if (int e = FileOps::Unlink(staged); e < 0 && e != -ENOENT)
        return Status::Failure(FailureText(context, Quoted("unlink", staged), -e));
      return Status::Ok();
    }
  }
  if (int e = FileOps::Rename(staged, backup); e < 0)
    return Discard(staged, FailureText(context, fmt::format("rename \"{}\" to \"{}\"", staged, backup), -e));
  return Status::Ok();
}

// The writer's process id in a temporary's name ("<prefix><pid>-<sequence>");
// -1 when the name is not of that form.
long WriterOf(std::string_view name, std::string_view prefix) {
  const std::string_view rest = name.substr(prefix.size());
  long pid = -1;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (ec != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '-') return -1;
  return pid;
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
  // Only regular files are read: a FIFO would block the first read for ever,
  // and a device never ends.
  FileInfo info;
  if (int r = FileOps::Stat(fd, path, info); r < 0) {
    result.error = FailureText(context, "stat", -r);
  } else if (info.kind != FileKind::Regular) {
    result.error = fmt::format("{}: it is {}, not a regular file", context, FileKindName(info.kind));
  }
  if (!result.error.empty()) {
    FileOps::Close(fd, path);
    result.status = ReadStatus::Failed;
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
  InFlight inFlight;
  std::string temporary;
  const int fd = CreateTemporary(path, temporary, inFlight);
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
  return SyncFolderFor(context, FolderOf(path));
}

Status FileSystem::WriteFileAtomic(const std::string& path, std::string_view text, KeepBackup keepBackup) {
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), keepBackup);
}

Status FileSystem::MoveAside(const std::string& path) {
  const std::string context = fmt::format("Cannot move \"{}\" aside", path);
  const std::string corrupt = CorruptPath(path);
  if (int r = FileOps::Rename(path, corrupt); r < 0)
    return Status::Failure(FailureText(context, fmt::format("rename to \"{}\"", corrupt), -r));
  return SyncFolderFor(context, FolderOf(path));
}

Status FileSystem::SyncFolder(const std::string& folder) {
  return SyncFolderFor(fmt::format("Cannot flush the folder \"{}\"", folder), folder);
}

std::string FileSystem::CreateFolders(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path full = fs::path(path).lexically_normal();
  if (!full.has_filename() && full.has_parent_path()) full = full.parent_path();  // "a/b/" names "a/b"
  // The folders to make, deepest first. Looking is not a save operation, so it
  // bypasses FileOps (and the fault injector).
  std::vector<fs::path> missing;
  for (fs::path p = full; !p.empty(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return Reason(ENOTDIR);  // a file in the way, where or below it
      break;
    }
    // ENOTDIR: something up the path is a file, which the next round names.
    if (errno != ENOENT && errno != ENOTDIR) return Reason(errno);
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const std::string folder = it->string();
    if (int r = FileOps::MakeFolder(folder); r < 0 && r != -EEXIST) return Reason(-r);
    // The new entry lives in the parent: until the parent is flushed a power
    // cut can lose the folder, and every save made in it since.
    const std::string parent = FolderOf(folder);
    const int fd = FileOps::OpenFolder(parent);
    if (fd < 0) return fmt::format("open folder \"{}\" failed: {}", parent, Reason(-fd));
    int r = FileOps::FsyncFolder(fd, parent);
    if (r == -EINVAL) r = 0;  // as in SyncFolderFor
    FileOps::Close(fd, parent);  // read-only: a failing close loses nothing
    if (r < 0) return fmt::format("fsync folder \"{}\" failed: {}", parent, Reason(-r));
  }
  return {};
}

Expected<int> FileSystem::RemoveStaleTemporaries(const std::string& path) {
  const std::string context = fmt::format("Cannot remove the temporaries of \"{}\"", path);
  const std::string prefix = std::filesystem::path(TemporaryPrefix(path)).filename().string();
  const std::string folder = FolderOf(path);
  const long self = static_cast<long>(::getpid());
  std::vector<std::string> stale;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string file = it->path().string();
    // A name without a writer is no save's of this build: nobody writes it.
    const long writer = WriterOf(name, prefix);
    if (writer == self ? IsInFlight(name) : ProcessRuns(writer)) continue;
    stale.push_back(file);
  }
  if (ec) return Expected<int>::Failure(fmt::format("{}: listing \"{}\" failed: {}", context, folder, ec.message()));
  int removed = 0;
  for (const std::string& file : stale) {
    const int r = FileOps::Unlink(file);
    if (r < 0 && r != -ENOENT) return Expected<int>::Failure(FailureText(context, Quoted("unlink", file), -r));
    // ENOENT: a save of this process finished between the listing and now.
    if (r == 0) ++removed;
  }
  return removed;
}

}  // namespace fp
