#pragma once
// Starting a level from a menu: change to it through the transition and, once
// it has loaded, add the HUD scene ("HUD_Mobile") on top of it, through the
// scene loader directly (not through a second transition). The hook that adds
// the HUD runs for the first scene loaded after the call and then removes itself.

#include <string>

namespace fp::game {

struct LevelWithHud {
  static constexpr const char* kHudScene = "HUD_Mobile";  // "HUD" and the platform suffix "_Mobile"

  static void ChangeTo(const std::string& level);
  // Adds the HUD scene over the loaded scenes unless it is loaded or its load is
  // already asked for (the continue hook and the level itself both ask), or the
  // build list lacks it (test worlds). Every level asks as it starts, so a level
  // reached from the selector, the next-level step or a restart has its HUD too.
  static void AddHud();
};

}  // namespace fp::game
