/*
 * Registers the one reflected field of each asset type and cuts file names out of paths written
 * with either kind of slash.
 */
#include "game/progress/GameSceneAsset.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void GameSceneAsset::Reflect(StructBuilder<GameSceneAsset>& s) { s.Field("name", &GameSceneAsset::name); }

void GameAnyAsset::Reflect(StructBuilder<GameAnyAsset>& s) { s.Field("Name", &GameAnyAsset::Name); }

std::string GameAnyAsset::NameWithExtensionOnly() const {
  size_t slash = Name.find_last_of("/\\");
  return slash == std::string::npos ? Name : Name.substr(slash + 1);
}

std::string GameAnyAsset::NameOnly() const {
  std::string file = NameWithExtensionOnly();
  // Only the last dot counts: "b.tar.gz" gives "b.tar", and ".cfg" gives an empty name.
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace fp::game
