#pragma once
// A level of a package: the scene name used for loading. (Authoring tools keep a
// reference to the scene file beside it; the game only reads the name.)

#include <string>

namespace fp {
template <class S>
class StructBuilder;
}

namespace fp::game {

struct GameSceneAsset {
  std::string name;

  std::string ToString() const { return name; }
  // Authoring-only; nothing at run time.
  std::string GetEditorPath() const { return {}; }
  static void Reflect(StructBuilder<GameSceneAsset>& s);
};

// A path to any asset.
struct GameAnyAsset {
  std::string Name;

  std::string ToString() const { return Name; }
  operator std::string() const { return Name; }  // NOLINT: reads as its path
  // The file name without extension / with extension.
  std::string NameOnly() const;
  std::string NameWithExtensionOnly() const;
  static void Reflect(StructBuilder<GameAnyAsset>& s);
};

}  // namespace fp::game
