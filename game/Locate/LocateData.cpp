#include "game/Locate/LocateData.h"

#include "game/Locate/Localized.h"

#include "engine/core/Application.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace fp::game::Locate {

namespace {

// The record is one short line; a larger file is not one of ours.
constexpr size_t kMaxFileBytes = 64 * 1024;

// Reads the record's members from `bytes` into `data`. The failure says what is
// wrong with the text (the caller adds the path).
Status Apply(const std::vector<uint8_t>& bytes, LocateData& data) {
  nlohmann::json j;
  JsonParseError error;
  if (!ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), j, error))
    return Status::Failure("it is not valid JSON text (" + error.Describe() + ")");
  if (!j.is_object()) return Status::Failure("it is not a JSON object");
  const auto member = j.find("PreferredLanguage");
  if (member == j.end()) return Status::Ok();
  if (!member->is_string()) return Status::Failure("\"PreferredLanguage\" is not a text");
  data.PreferredLanguage = member->get<std::string>();
  return Status::Ok();
}

// Loads `path` into `data`. Unusable (after logging) when the file exists but
// cannot be used, so the caller may try the backup.
enum class Outcome { Used, Missing, Unusable };
Outcome LoadFrom(const std::string& path, LocateData& data, bool isBackup) {
  const ReadResult read = FileSystem::ReadFile(path, kMaxFileBytes);
  if (read.missing()) return Outcome::Missing;
  if (read.failed()) {
    Log::Error("[ERROR] [LOCATE] {}", read.error);
    // Out of the way like a damaged file: a FIFO left in place would become the
    // backup at the next save.
    if (Status moved = FileSystem::MoveAside(path); moved)
      Log::Warning("[WARN] [LOCATE] Moved \"{}\" aside to \"{}\"", path, FileSystem::CorruptPath(path));
    else
      Log::Error("[ERROR] [LOCATE] {}", moved.error());
    return Outcome::Unusable;
  }
  LocateData parsed = data;
  if (Status s = Apply(read.bytes, parsed); !s) {
    // Kept aside for inspection; saving over it would turn it into the backup.
    Status moved = FileSystem::MoveAside(path);
    if (moved)
      Log::Error("[ERROR] [LOCATE] \"{}\" cannot be read: {}; it was moved aside as \"{}\"", path, s.error(),
                 FileSystem::CorruptPath(path));
    else
      Log::Error("[ERROR] [LOCATE] \"{}\" cannot be read: {}; {}", path, s.error(), moved.error());
    return Outcome::Unusable;
  }
  if (!parsed.PreferredLanguage.empty() && !Localized::IsShippedLanguage(parsed.PreferredLanguage)) {
    Log::Warning("[WARN] [LOCATE] \"{}\": \"{}\" is not a language of this build; using {}", path,
                 parsed.PreferredLanguage, Localized::DefaultLanguage());
    parsed.PreferredLanguage = Localized::DefaultLanguage();
  }
  if (isBackup) Log::Warning("[WARN] [LOCATE] Using the previous language preference from \"{}\"", path);
  data.PreferredLanguage = std::move(parsed.PreferredLanguage);
  return Outcome::Used;
}

}  // namespace

std::string LocateData::FilePath() {
  const std::string& folder = Application::persistentDataPath();
  if (folder.empty()) return {};
  return folder + "/" + std::string(kFileName);
}

void LocateData::Load() {
  if (Loaded) return;
  Loaded = true;
  const std::string path = FilePath();
  if (path.empty()) return;  // no data folder (tools, some tests): nothing is stored
  if (Expected<int> removed = FileSystem::RemoveStaleTemporaries(path); !removed)
    Log::Warning("[WARN] [LOCATE] {}", removed.error());
  if (LoadFrom(path, *this, false) == Outcome::Unusable)
    LoadFrom(FileSystem::BackupPath(path), *this, true);
}

Status LocateData::Save() const {
  const std::string path = FilePath();
  if (path.empty())
    return Status::Failure(
        fmt::format("Cannot save \"{}\": the run has no persistent data folder", kFileName));
  std::error_code ec;
  std::filesystem::create_directories(Application::persistentDataPath(), ec);
  if (ec && !std::filesystem::is_directory(Application::persistentDataPath()))
    return Status::Failure(fmt::format("Cannot save \"{}\": creating the folder failed: {}", path, ec.message()));
  nlohmann::json j = nlohmann::json::object();
  j["PreferredLanguage"] = PreferredLanguage;
  // Only shipped codes are ever stored, so the replacement of bad UTF-8 never
  // happens; it keeps the writer from throwing if that ever changed.
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return FileSystem::WriteFileAtomic(path, text, KeepBackup::Yes);
}

}  // namespace fp::game::Locate
