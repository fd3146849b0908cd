/*
 * Turns a controller button number into SDL's value by indexing a constant table, so the table's
 * order is the numbering itself.
 */
#include "app/SdlControllerButton.h"

#include <SDL_gamecontroller.h>

#include <iterator>

namespace fp {

std::optional<int> SdlControllerButtonFor(int button) {
  // In button-number order (A, B, X, Y, shoulders, Back, Start, stick clicks,
  // Guide, the d-pad, Misc1, paddles).
  static constexpr SDL_GameControllerButton kSdl[] = {
      SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
      SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_DPAD_UP,
      SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
      SDL_CONTROLLER_BUTTON_MISC1,      SDL_CONTROLLER_BUTTON_PADDLE1,    SDL_CONTROLLER_BUTTON_PADDLE2,
      SDL_CONTROLLER_BUTTON_PADDLE3,    SDL_CONTROLLER_BUTTON_PADDLE4};
  // The table has 20 entries: 0 to 19 pass, while -1 or 20 gives nothing and ReplayPlayer queues
  // no event.
  if (button < 0 || button >= int(std::size(kSdl))) return std::nullopt;
  // SDL's own order differs: number 4, the left shoulder, becomes SDL's 9.
  return int(kSdl[button]);
}

}  // namespace fp
