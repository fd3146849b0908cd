#pragma once
// Loading and saving the files the game owns so that progress survives crashes,
// power cuts and damaged files:
// - a save replaces the file atomically and keeps the previous one as
//   "<name>.bak" (FileSystem::WriteFileAtomic with KeepBackup::Yes);
// - a load removes temporaries an interrupted save left behind (by a process
//   that has ended), and a file that cannot be read or decoded (an empty one,
//   or one that is not a regular file, such as a FIFO) is logged with its path,
//   moved aside as "<name>.corrupt" (so the next save neither overwrites it nor
//   makes it the backup) and replaced by its backup when that decodes. Should
//   the move fail, the next save of that file keeps no backup rather than keep
//   the bad file as one.

#include "engine/io/Status.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fp::game {

class CrashSafeFile {
public:
  // Decodes the bytes of one file into the caller's state; returns an empty text
  // on success, else what is wrong with them. It must leave the caller's state
  // alone when it fails, since the backup may be tried next.
  using Decoder = std::function<std::string(const std::vector<uint8_t>& bytes)>;
  // Logs that `path` could not be used, and why. The default logs the error
  // "[ERROR] [<area>] Cannot load "<path>": <reason>".
  using Reporter = std::function<void(const std::string& path, const std::string& reason)>;

  enum class Source { None, Main, Backup };

  struct Loaded {
    Source source = Source::None;
    // The first fault found (naming the file), empty when nothing was damaged:
    // None with an empty error means there was simply no file.
    std::string error;
    bool loaded() const { return source != Source::None; }
    bool damaged() const { return !error.empty(); }
  };

  // `area` is the log area of the messages ("PREFS", "FILES").
  static Loaded Load(const std::string& path, const Decoder& decode, std::string_view area,
                     const Reporter& report = {});

  static Status Save(const std::string& path, std::span<const uint8_t> bytes);
  static Status Save(const std::string& path, std::string_view text);

  // Deletes the file and its backup, durably (the folder is flushed after);
  // absent ones are no fault.
  static Status Remove(const std::string& path);
};

}  // namespace fp::game
