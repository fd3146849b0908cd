#include "game/progress/LevelDataHelper.h"

#include "game/progress/FileHelper.h"
#include "game/progress/LevelData.h"
#include "game/progress/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/FileSystem.h"

namespace fp::game {

std::map<std::string, std::unique_ptr<LevelData>> LevelDataHelper::dataHash;
bool LevelDataHelper::autoSave = false;
bool LevelDataHelper::checkpointUnsaved = false;

void LevelDataHelper::ResetStatics() {
  dataHash.clear();
  autoSave = false;
  checkpointUnsaved = false;
}

void LevelDataHelper::Init() {
  static const bool registered = (StaticResets::Add(&ResetStatics), true);
  (void)registered;
  SceneManager::sceneLoaded().Add(Callback<Scene, LoadSceneMode>::Function(&OnSceneLoaded));
  SceneManager::sceneUnloaded().Add(Callback<Scene>::Function(&OnSceneUnloaded));
  EnableAutoSave();
}

void LevelDataHelper::EnableAutoSave() {
  if (autoSave) return;
  static const bool registered = (StaticResets::Add(&ResetStatics), true);
  (void)registered;
  autoSave = true;
  PlayerPrefs::InstantiatePlayerPrefs();
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Function(&SaveRecords));
  // Raised only once the preferences are written (or had nothing new).
  PlayerPrefs::onAfterFlush.Add(Callback<>::Lambda([] { checkpointUnsaved = false; }));
}

std::string LevelDataHelper::GetLevelDataSerializationId(const std::string& levelName) {
  return "Save_" + levelName + ".json";
}

LevelData* LevelDataHelper::GetLevelDataByName(const std::string& levelName) {
  EnableAutoSave();
  if (auto it = dataHash.find(levelName); it != dataHash.end()) return it->second.get();
  auto record = std::make_unique<LevelData>(levelName);
  const std::string id = GetLevelDataSerializationId(levelName);
  // A text that decodes but is no record (an empty one included: the game
  // never writes one) is damage like any other, so the backup is tried next.
  bool notARecord = false;
  Expected<std::optional<std::string>> text = FileHelper::Load(id, true, [&](const std::string& decoded) {
    LevelData probe(levelName);
    if (!decoded.empty() && probe.ApplyJson(decoded)) return std::string();
    notARecord = true;
    return std::string("it is not valid JSON (not a level record)");
  });
  if (text.ok() && text.value()) {
    record->ApplyJson(*text.value());
  } else if (!text.ok() && notARecord) {
    // Logged and moved aside by FileHelper, with no backup that reads.
    const std::string path = FileHelper::FullPath(id, true);
    Log::Error("[ERROR] [LEVELS] The record \"{}\" is not valid JSON; it is kept as \"{}\" and the level starts "
               "from a fresh record",
               path, FileSystem::CorruptPath(path));
  }
  LevelData* raw = record.get();
  dataHash.emplace(levelName, std::move(record));
  return raw;
}

void LevelDataHelper::Flush() {
  // A moved checkpoint goes to disk with the records it belongs to: the
  // preferences flush writes the records first (onBeforeFlush), then the
  // checkpoint. Otherwise a crash soon after a level would find the next level
  // unlocked but the checkpoint still on the old one.
  if (checkpointUnsaved) {
    PlayerPrefs::Flush();
    return;
  }
  SaveRecords();
}

void LevelDataHelper::SaveRecords() {
  Log::Debug("[DEBUG] [LEVELS] Saving ...");
  for (auto& [name, record] : dataHash) record->Save();
}

void LevelDataHelper::StoreCheckpoint(const std::string& value) {
  if (PlayerPrefs::GetString(checkpointKey) != std::optional<std::string>(value)) checkpointUnsaved = true;
  PlayerPrefs::SetString(checkpointKey, value);
}

void LevelDataHelper::SetCheckpoint(const std::string& levelName) { StoreCheckpoint(levelName); }

std::optional<std::string> LevelDataHelper::GetCheckpoint() {
  if (!PlayerPrefs::HasKey(checkpointKey)) return std::nullopt;
  return PlayerPrefs::GetString(checkpointKey);
}

bool LevelDataHelper::HaveCheckpoint() {
  std::optional<std::string> c = GetCheckpoint();
  return c && !c->empty();
}

void LevelDataHelper::ClearCheckpoint() { StoreCheckpoint(std::string()); }

void LevelDataHelper::FailSafeUnlockCurrentLevelIfNotAlready() {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    const std::string name = SceneManager::GetSceneAt(i).name();
    if (!IsLevelName(name)) continue;
    LevelData* record = GetLevelDataByName(name);
    if (!record->unlocked()) {
      Log::Warning("Level {0} is loaded, but scene is not unlocked.\nUnlocking {0} by fail safe ... Done.", name);
      record->SetUnlocked(true);
    }
  }
}

void LevelDataHelper::OnSceneLoaded(Scene scene, LoadSceneMode) {
  const std::string name = scene.name();
  if (!IsLevelName(name)) return;
  LevelData* record = GetLevelDataByName(name);
  if (!record->unlocked()) Log::Info("LevelDataHelper.OnSceneLoaded Level " + name + " unlocked");
  record->SetUnlocked(true);
  SetCheckpoint(name);
}

void LevelDataHelper::OnSceneUnloaded(Scene scene) {
  const std::string name = scene.name();
  if (!IsLevelName(name)) return;
  LevelData* record = GetLevelDataByName(name);
  if (record->unlocked()) return;
  Log::Warning("Just played {0}, but scene is not unlocked.\nUnlocking {0} ... Done.", name);
  record->SetUnlocked(true);
  record->Save();
}

}  // namespace fp::game
