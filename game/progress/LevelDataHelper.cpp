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

void LevelDataHelper::ResetStatics() {
  dataHash.clear();
  autoSave = false;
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
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Function(&Flush));
}

std::string LevelDataHelper::GetLevelDataSerializationId(const std::string& levelName) {
  return "Save_" + levelName + ".json";
}

LevelData* LevelDataHelper::GetLevelDataByName(const std::string& levelName) {
  EnableAutoSave();
  if (auto it = dataHash.find(levelName); it != dataHash.end()) return it->second.get();
  auto record = std::make_unique<LevelData>(levelName);
  const std::string id = GetLevelDataSerializationId(levelName);
  Expected<std::optional<std::string>> text = FileHelper::Load(id, true);
  if (text.ok() && text.value() && !text.value()->empty()) {
    if (!record->ApplyJson(*text.value())) {
      // Decoded but not a record: keep it for inspection, start this level afresh.
      std::string path = FileHelper::FullPath(id, true);
      Log::Error("[ERROR] [LEVELS] The record \"{}\" is not valid JSON; it is kept as \"{}\" and the level starts "
                 "from a fresh record",
                 path, FileSystem::CorruptPath(path));
      Status moved = FileSystem::MoveAside(path);
      if (!moved.ok()) Log::Warning("[WARN] [LEVELS] {}", moved.error());
    }
  }
  // A file that failed to decode was logged and moved aside by FileHelper.
  LevelData* raw = record.get();
  dataHash.emplace(levelName, std::move(record));
  return raw;
}

void LevelDataHelper::Flush() {
  Log::Debug("[DEBUG] [LEVELS] Saving ...");
  for (auto& [name, record] : dataHash) record->Save();
}

void LevelDataHelper::SetCheckpoint(const std::string& levelName) { PlayerPrefs::SetString(checkpointKey, levelName); }

std::optional<std::string> LevelDataHelper::GetCheckpoint() {
  if (!PlayerPrefs::HasKey(checkpointKey)) return std::nullopt;
  return PlayerPrefs::GetString(checkpointKey);
}

bool LevelDataHelper::HaveCheckpoint() {
  std::optional<std::string> c = GetCheckpoint();
  return c && !c->empty();
}

void LevelDataHelper::ClearCheckpoint() { PlayerPrefs::SetString(checkpointKey, std::string()); }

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
