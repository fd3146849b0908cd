#pragma once
// Where the game keeps its saves: the context's persistent data folder (the
// --data-dir folder, else the per-user folder of the product).

#include <string>

namespace fp::game {

class Paths {
public:
  // The folder, computed on first use and cached for the context; every read
  // creates it when it is missing (a player may delete it while the game runs).
  // Empty when the context has no data folder (a tool or a test without one):
  // callers then keep their data in memory instead of writing beside the
  // working directory.
  static const std::string& savesPath();

private:
  static void ResetStatics();
  static std::string m_CachedSavesPath;
  static bool m_Computed;
};

}  // namespace fp::game
