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
// or copied where the file system has no hard links) before the rename. A loader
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

  // Removes temporaries that a save of `path` left behind when the process died
  // mid-save. Call at start-up, before saving. Returns how many were removed.
  static Expected<int> RemoveStaleTemporaries(const std::string& path);

  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  static std::string CorruptPath(const std::string& path) { return path + ".corrupt"; }
};

}  // namespace fp
