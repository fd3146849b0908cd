/*
 * Turns the byte list that the build passes in as a macro into the array callers get, refusing at
 * compile time any length but 8.
 */
#include "engine/io/CipherPassphrase.h"

#ifndef FLAGPEAK_CIPHER_PASSPHRASE_BYTES
#error "FLAGPEAK_CIPHER_PASSPHRASE_BYTES is defined for this file by engine/io/CMakeLists.txt"
#endif

namespace fp {

namespace {
constexpr uint8_t kPassphrase[] = {FLAGPEAK_CIPHER_PASSPHRASE_BYTES};
static_assert(sizeof kPassphrase == 8, "the cipher passphrase must be 8 bytes");
}  // namespace

std::array<uint8_t, 8> CipherPassphrase() {
  return std::to_array(kPassphrase);
}

}  // namespace fp
