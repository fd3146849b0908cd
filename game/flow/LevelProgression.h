#pragma once
// Leaving a level forwards: to the next level of its package, or, after a
// package's last level, to the end screen with that package noted for it
// (EndMenu::PlayedPack). Used by the level controller and the next-level button.

#include <string>

namespace fp::game {

struct LevelProgression {
  // Logs "[DEBUG] [NEXT] Next level" and changes to the level after the active
  // scene in its package. False when the active scene is its package's last; a
  // scene in no package is warned about and nothing loads (true).
  static bool ChangeToNextLevel();
  // Notes the active scene's package for the end screen, sets the time scale to
  // 1 and changes to `creditsScene`.
  static void ExitToCredits(const std::string& creditsScene = "End");
};

}  // namespace fp::game
