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
};

}  // namespace fp::game
