/*
 * Turns texts into save files and back. Save builds the full path, checks the text, makes the
 * folder and hands the encoded bytes to CrashSafeFile; Load lets CrashSafeFile find the bytes and
 * judges them in a callback that decodes and then runs the caller's check. Encode and Decode
 * mirror each other: mark first, cipher last on the way out, the reverse on the way in.
 */
#include "game/progress/FileHelper.h"

#include "game/progress/CrashSafeFile.h"
#include "game/progress/CrytoHelper.h"
#include "game/progress/Paths.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Utf8.h"

#include <fmt/format.h>

#include <filesystem>

namespace fp::game {

namespace {
constexpr std::string_view kArea = "FILES";
}

std::string FileHelper::ReplaceExtension(std::string_view path, std::string_view extension) {
  const size_t nameStart = path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1;
  // The dot counts only inside the file name: in "a.b/save" the last dot is at 1 but the name
  // starts at 4, so nothing is cut and ".enc" gives "a.b/save.enc".
  const size_t dot = path.rfind('.');
  std::string out(path.substr(0, dot != std::string_view::npos && dot >= nameStart ? dot : path.size()));
  out += extension;
  return out;
}

std::string FileHelper::FullPath(std::string_view path, bool encrypted) {
  const std::string& folder = Paths::savesPath();
  std::string full = folder.empty() ? std::string() : folder + "/" + std::string(path);
  // An empty path means there is no saves folder; without this test it would become ".enc" and
  // pass the callers' empty checks.
  if (encrypted && !full.empty()) full = ReplaceExtension(full, ".enc");
  return full;
}

std::vector<uint8_t> FileHelper::Encode(std::string_view text, bool encrypted) {
  std::vector<uint8_t> bytes(Utf8::kBom.begin(), Utf8::kBom.end());
  bytes.insert(bytes.end(), text.begin(), text.end());
  return encrypted ? CrytoHelper::Encrypt(bytes) : bytes;
}

Expected<std::string> FileHelper::Decode(std::span<const uint8_t> bytes, bool encrypted) {
  std::vector<uint8_t> plain;
  if (encrypted) {
    Expected<std::vector<uint8_t>> decrypted = CrytoHelper::Decrypt(bytes);
    if (!decrypted) return Expected<std::string>::Failure(decrypted.error());
    plain = std::move(decrypted).value();
    // The span now points into plain, which is declared outside the block so that it outlives the
    // parsing below.
    bytes = plain;
  }
  const std::string_view text = Utf8::StripBom(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (std::optional<size_t> bad = Utf8::FirstInvalidByte(text))
    return Expected<std::string>::Failure(fmt::format("the text is not valid UTF-8 (at byte {})", *bad));
  return std::string(text);
}

Status FileHelper::Save(const std::string& path, std::string_view text, bool encrypted) {
  const std::string full = FullPath(path, encrypted);
  if (full.empty()) return Status::Failure(fmt::format("Cannot save \"{}\": there is no persistent data folder", path));
  // Checked before anything touches the disk, because Decode would refuse such a text on the next
  // load.
  if (std::optional<size_t> bad = Utf8::FirstInvalidByte(text))
    return Status::Failure(fmt::format("Cannot save \"{}\": the text is not valid UTF-8 (at byte {})", full, *bad));
  const std::string folder = std::filesystem::path(full).parent_path().string();
  if (!folder.empty() && !EnsureFolder(folder))
    return Status::Failure(fmt::format("Cannot save \"{}\": its folder cannot be created", full));
  return CrashSafeFile::Save(full, Encode(text, encrypted));
}

Expected<std::optional<std::string>> FileHelper::Load(const std::string& path, bool encrypted,
                                                      const TextCheck& check) {
  using Result = Expected<std::optional<std::string>>;
  const std::string full = FullPath(path, encrypted);
  if (full.empty()) return Result(std::nullopt);
  std::string text;
  const CrashSafeFile::Loaded loaded = CrashSafeFile::Load(
      full,
      [&](const std::vector<uint8_t>& bytes) {
        Expected<std::string> decoded = Decode(bytes, encrypted);
        if (!decoded) return decoded.error();
        if (check) {
          if (std::string fault = check(decoded.value()); !fault.empty()) return fault;
        }
        // Set only after decoding and the check have both passed; the empty string returned next
        // is what accepts the bytes.
        text = std::move(decoded).value();
        return std::string();
      },
      kArea);
  if (loaded.loaded()) return Result(std::optional<std::string>(std::move(text)));
  if (loaded.damaged()) return Result::Failure("Cannot load " + loaded.error);
  return Result(std::nullopt);
}

}  // namespace fp::game
