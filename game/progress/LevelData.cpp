/*
 * Hands the record's JSON text to the file layer only when a flag has changed, so a false result
 * can mean either nothing to write or a failed write.
 */
#include "game/progress/LevelData.h"

#include "game/progress/FileHelper.h"
#include "game/progress/LevelDataHelper.h"

#include "engine/core/Log.h"

namespace fp::game {

bool LevelData::Save() {
  if (!valuesChanged_) return false;
  const std::string id = LevelDataHelper::GetLevelDataSerializationId(name_);
  Status s = FileHelper::Save(id, ToJson(), true);
  if (!s.ok()) {
    Log::Warning("[WARN] [LEVELS] Saving the record of {} to \"{}\" failed: {}", name_, FileHelper::FullPath(id, true),
                 s.error());
    return false;
  }
  valuesChanged_ = false;
  return true;
}

}  // namespace fp::game
