#pragma once
// The SDL key symbol that the input service reads as a given key code: the
// inverse of its SDL-to-key-code table, for replaying keys as SDL events.
// SDL stays in the .cpp file.

#include "engine/input/KeyCode.h"

#include <cstdint>
#include <optional>

namespace fp {

// Nothing for codes no keyboard event produces (mouse and controller buttons,
// Break, the platform's other command keys).
std::optional<int32_t> SdlKeyCodeFor(KeyCode code);

}  // namespace fp
