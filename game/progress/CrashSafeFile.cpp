#include "game/progress/CrashSafeFile.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace fp::game {

namespace {

// Targets that failed to load and could not be moved aside either. The next
// save of one must not keep it as the backup, where it would replace the last
// good copy.
std::mutex gBadMutex;
std::set<std::string> gBadTargets;

void MarkBad(const std::string& path, bool bad) {
  std::lock_guard lock(gBadMutex);
  if (bad) gBadTargets.insert(path);
  else gBadTargets.erase(path);
}

bool IsBad(const std::string& path) {
  std::lock_guard lock(gBadMutex);
  return gBadTargets.contains(path);
}

// True when the file is out of the way.
bool SetAside(const std::string& path, std::string_view area) {
  if (Status s = FileSystem::MoveAside(path); s) {
    Log::Warning("[WARN] [{}] Moved \"{}\" aside to \"{}\"", area, path, FileSystem::CorruptPath(path));
    return true;
  } else {
    Log::Error("[ERROR] [{}] {}", area, s.error());
    return false;
  }
}

// The fault of one existing file, or an empty text when it decoded.
std::string Try(const ReadResult& read, const CrashSafeFile::Decoder& decode) {
  if (!read.ok()) return read.error;
  return decode(read.bytes);
}

}  // namespace

CrashSafeFile::Loaded CrashSafeFile::Load(const std::string& path, const Decoder& decode, std::string_view area,
                                          const Reporter& report) {
  const Reporter reportBad = report ? report : [area](const std::string& file, const std::string& reason) {
    Log::Error("[ERROR] [{}] Cannot load \"{}\": {}", area, file, reason);
  };

  if (Expected<int> removed = FileSystem::RemoveStaleTemporaries(path); !removed)
    Log::Warning("[WARN] [{}] {}", area, removed.error());
  else if (removed.value() > 0)
    Log::Info("[INFO] [{}] Removed {} temporary files an interrupted save of \"{}\" left behind", area,
              removed.value(), path);

  Loaded out;
  const ReadResult main = FileSystem::ReadFile(path);
  if (!main.missing()) {
    std::string fault = Try(main, decode);
    if (fault.empty()) {
      MarkBad(path, false);
      out.source = Source::Main;
      return out;
    }
    reportBad(path, fault);
    out.error = "\"" + path + "\": " + fault;
    MarkBad(path, !SetAside(path, area));
  }

  const std::string backupPath = FileSystem::BackupPath(path);
  const ReadResult backup = FileSystem::ReadFile(backupPath);
  if (backup.missing()) return out;
  std::string fault = Try(backup, decode);
  if (fault.empty()) {
    if (main.missing())
      Log::Warning("[WARN] [{}] \"{}\" is missing: loaded its backup \"{}\"", area, path, backupPath);
    else
      Log::Warning("[WARN] [{}] Loaded the backup \"{}\" in place of \"{}\"", area, backupPath, path);
    out.source = Source::Backup;
    return out;
  }
  reportBad(backupPath, fault);
  if (out.error.empty()) out.error = "\"" + backupPath + "\": " + fault;
  SetAside(backupPath, area);
  return out;
}

Status CrashSafeFile::Save(const std::string& path, std::span<const uint8_t> bytes) {
  const KeepBackup keep = IsBad(path) ? KeepBackup::No : KeepBackup::Yes;
  Status s = FileSystem::WriteFileAtomic(path, bytes, keep);
  if (s) MarkBad(path, false);
  return s;
}

Status CrashSafeFile::Save(const std::string& path, std::string_view text) {
  return Save(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Status CrashSafeFile::Remove(const std::string& path) {
  std::string failure;
  bool removed = false;
  for (const std::string& file : {path, FileSystem::BackupPath(path)}) {
    if (int r = FileOps::Unlink(file); r < 0 && r != -ENOENT) {
      if (!failure.empty()) failure += "; ";
      failure += "Cannot delete \"" + file + "\": " + std::generic_category().message(-r);
    } else if (r == 0) {
      removed = true;
    }
  }
  // Without the folder flushed, a power cut could bring a deleted file back;
  // a stale plain file would then be read again where no secure file is.
  if (removed) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (Status s = FileSystem::SyncFolder(folder.empty() ? "." : folder); !s) {
      if (!failure.empty()) failure += "; ";
      failure += s.error();
    }
  }
  return failure.empty() ? Status::Ok() : Status::Failure(failure);
}

}  // namespace fp::game
