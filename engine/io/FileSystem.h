#pragma once
// Whole-file reads and crash-safe whole-file writes for the game's saves.
//
// A save never leaves the target half written: the bytes go to a uniquely named
// temporary in the same folder, which is flushed to disk and renamed over the
// target; the folder is flushed last so the rename itself survives a power cut.
// The target is never deleted first, so at every instant it holds the complete
// old or the complete new content.
//
// With KeepBackup::Yes the previous target is kept as "<name>.bak" (hard-linked,
// or copied where the file system has no hard links) before the rename; a target
// that is not a regular file (a FIFO, a folder, a link) never becomes the
// backup, and the old one stays. A loader
// that finds the target unreadable or invalid falls back to the .bak. When a
// target has been found bad, move it aside with MoveAside before saving again:
// saving over it would otherwise turn the bad file into the new .bak.
//
// Every failure comes back as a text naming the path, the operation and the
// system's reason; nothing here logs, so the caller decides how loud to be.

#include "engine/io/Expected.h"
#include "engine/io/ReadResult.h"
#include "engine/io/Status.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fp {

enum class KeepBackup : bool { No = false, Yes = true };

class FileSystem {
public:
  // Writes go out in calls of at most this many bytes.
  static constexpr size_t kWriteChunkBytes = 64 * 1024;
  // Saves and preferences are small; a larger file is refused rather than read.
  static constexpr size_t kDefaultMaxReadBytes = 64 * 1024 * 1024;

  // Reads regular files only: anything else (a FIFO, which would block for
  // ever, a device, a folder) fails at once with a text saying what it is.
  static ReadResult ReadFile(const std::string& path, size_t maxBytes = kDefaultMaxReadBytes);

  // Replaces `path` with `bytes` as described above. On failure the previous
  // file is intact and the temporary is removed (unless removing it failed too,
  // which the error then says; RemoveStaleTemporaries clears such leftovers).
  // A failure after the rename (flushing the folder) leaves the new content in
  // place but not yet known to be durable.
  static Status WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                                KeepBackup keepBackup = KeepBackup::No);
  static Status WriteFileAtomic(const std::string& path, std::string_view text,
                                KeepBackup keepBackup = KeepBackup::No);

  // Renames a file that failed to load to "<name>.corrupt", replacing an older
  // one, so it can be inspected while the game carries on from defaults.
  static Status MoveAside(const std::string& path);

  // Removes temporaries that a save of `path` left behind when its process died
  // mid-save. A temporary's name carries its writer's process id, so the
  // temporaries of a process that still runs (another instance on the same
  // folder, or this one, on another thread) are left alone. Returns how many
  // were removed.
  static Expected<int> RemoveStaleTemporaries(const std::string& path);

  // Flushes `folder` itself, so that entries added to it or removed from it
  // (not only by rename) survive a power cut. EINVAL (a file system that
  // cannot flush folders) counts as success.
  static Status SyncFolder(const std::string& folder);

  // Creates `path` and its missing parents; each new folder is made durable in
  // its parent (which is flushed after the mkdir). An existing folder is no
  // fault. Returns an empty text, else the reason: the system's message
  // ("Permission denied"; "Not a directory" when a file is in the way) or
  // "fsync folder "x" failed: ...".
  static std::string CreateFolders(const std::string& path);

  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  static std::string CorruptPath(const std::string& path) { return path + ".corrupt"; }
};

}  // namespace fp
