#pragma once
// The passphrase of the save and preferences cipher, fixed at build time by the
// CMake setting FLAGPEAK_CIPHER_PASSPHRASE. Its 8 bytes are the DES key and the
// IV alike. Never log, print or store them.

#include <array>
#include <cstdint>

namespace fp {

std::array<uint8_t, 8> CipherPassphrase();

}  // namespace fp
