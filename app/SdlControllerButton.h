#pragma once
// The SDL game-controller button that the input service reads as a given
// controller button number (ControllerNames.h): the inverse of its SDL-to-button
// table, for replaying controller buttons as SDL events. SDL stays in the .cpp file.

#include <optional>

namespace fp {

// SDL_GameControllerButton's value; nothing for a number that is no button.
std::optional<int> SdlControllerButtonFor(int button);

}  // namespace fp
