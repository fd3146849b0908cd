#pragma once
// The registry of level records and the checkpoint. Records are loaded on first
// look-up and cached for the run; loading a level scene unlocks it and makes it
// the checkpoint; every preferences flush writes the records that changed.
// Flush also writes the preferences when the checkpoint moved since they were
// last written, so a level's end reaches the disk whole: the records, then the
// checkpoint.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace fp {
class Scene;
enum class LoadSceneMode;
}  // namespace fp

namespace fp::game {

class LevelData;

class LevelDataHelper {
public:
  static constexpr const char* checkpointKey = "ContinueHere";

  // Start-up, before the first scene loads: hooks scene loading and unloading and
  // the preferences flush.
  static void Init();

  // The cached record, loaded or created on first use. A file that cannot be read
  // was logged and moved aside by the file layer; the level then starts from a
  // fresh record (the run goes on, nothing crashes).
  static LevelData* GetLevelDataByName(const std::string& levelName);
  static std::string GetLevelDataSerializationId(const std::string& levelName);
  // Saves every cached record that changed (a record that fails is logged and
  // the others are still written); when the checkpoint moved since the
  // preferences were last written, it does so through a preferences flush, which
  // writes the records first and the checkpoint after.
  static void Flush();

  static void SetCheckpoint(const std::string& levelName);
  // Null when never set.
  static std::optional<std::string> GetCheckpoint();
  static bool HaveCheckpoint();
  static void ClearCheckpoint();
  static void FailSafeUnlockCurrentLevelIfNotAlready();

  static bool IsLevelName(const std::string& sceneName) { return !sceneName.empty() && sceneName[0] == 'L'; }

private:
  static void EnableAutoSave();
  static void SaveRecords();
  static void StoreCheckpoint(const std::string& value);
  static void OnSceneLoaded(Scene scene, LoadSceneMode mode);
  static void OnSceneUnloaded(Scene scene);
  static void ResetStatics();

  static std::map<std::string, std::unique_ptr<LevelData>> dataHash;
  static bool autoSave;
  // The checkpoint changed and the preferences holding it have not been written since.
  static bool checkpointUnsaved;
};

}  // namespace fp::game
