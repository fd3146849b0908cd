#pragma once
// A process-wide count of completed levels for tools outside the game's own
// flow (the executable's --until-complete). The level controller notes each
// completion as it happens; the count restarts with each engine context.

#include <string>

namespace fp::game {

class LevelCompletion {
public:
  static void Note(const std::string& sceneName);
  static int count();
  static const std::string& lastScene();
};

}  // namespace fp::game
