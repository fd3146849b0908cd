#pragma once
// Whole-text files in the saves folder, plain or encrypted.
//
// On disk, plain: the UTF-8 byte-order mark (EF BB BF) and the text in UTF-8.
// Encrypted: the same bytes through the file cipher (CrytoHelper), raw, under
// the path with its extension replaced by ".enc" ("Save_L01.json" is stored as
// "Save_L01.enc"; a name without extension gets ".enc" appended). An encrypted
// file is therefore a multiple of 8 bytes long and at least 8.
//
// Saves are crash-safe and keep the previous file as "<name>.bak"; a file that
// does not decode is logged, moved aside as "<name>.corrupt" and replaced by its
// backup when that decodes (see CrashSafeFile).

#include "engine/io/Expected.h"
#include "engine/io/Status.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fp::game {

class FileHelper {
public:
  // Creates the file's folder when missing, then replaces the file. Fails (and
  // writes nothing) when there is no saves folder or the text is not UTF-8.
  static Status Save(const std::string& path, std::string_view text, bool encrypted);

  // What is wrong with a decoded text for its reader (empty when it is fine),
  // so that a file that decodes but is no good gives way to its backup too.
  using TextCheck = std::function<std::string(const std::string& text)>;

  // nullopt when neither the file nor its backup exists (or there is no saves
  // folder). A failure means a file existed but neither it nor its backup could
  // be read, decoded and passed `check`; that has already been logged with the
  // path and the file moved aside, so callers go on from their defaults.
  static Expected<std::optional<std::string>> Load(const std::string& path, bool encrypted,
                                                   const TextCheck& check = {});

  // The saves folder joined with `path`, with the ".enc" extension when encrypted.
  static std::string FullPath(std::string_view path, bool encrypted);
  // `path` with everything from the last '.' of its file name on replaced by `extension`.
  static std::string ReplaceExtension(std::string_view path, std::string_view extension);

  // The envelope itself, without files.
  static std::vector<uint8_t> Encode(std::string_view text, bool encrypted);
  static Expected<std::string> Decode(std::span<const uint8_t> bytes, bool encrypted);
};

}  // namespace fp::game
