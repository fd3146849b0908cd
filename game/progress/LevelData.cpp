#include "game/progress/LevelData.h"

#include "game/progress/FileHelper.h"
#include "game/progress/LevelDataHelper.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace fp::game {

std::string LevelData::ToJson() const {
  // Exactly the three members, in this order, no white space.
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string("{\"_unlocked\":") + b(_unlocked) + ",\"_complete\":" + b(_complete) + ",\"_played\":" +
         b(_played) + "}";
}

bool LevelData::ApplyJson(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  auto apply = [&](const char* key, bool& field) {
    if (auto it = doc.find(key); it != doc.end() && it->is_boolean()) field = it->get<bool>();
  };
  apply("_unlocked", _unlocked);
  apply("_complete", _complete);
  apply("_played", _played);
  return true;
}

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
