// The record's file text, kept apart from the file plumbing so the parser can be
// fuzzed on its own.

#include "game/progress/LevelData.h"

#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

namespace fp::game {

std::string LevelData::ToJson() const {
  // Exactly the three members, in this order, no white space.
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string("{\"_unlocked\":") + b(_unlocked) + ",\"_complete\":" + b(_complete) + ",\"_played\":" +
         b(_played) + "}";
}

bool LevelData::ApplyJson(std::string_view text) {
  nlohmann::json doc;
  JsonParseError error;
  if (!ParseJson(text, doc, error) || !doc.is_object()) return false;
  auto apply = [&](const char* key, bool& field) {
    if (auto it = doc.find(key); it != doc.end() && it->is_boolean()) field = it->get<bool>();
  };
  apply("_unlocked", _unlocked);
  apply("_complete", _complete);
  apply("_played", _played);
  return true;
}

}  // namespace fp::game
