/*
 * Passes whole buffers to Des with one set of eight bytes, built on first use, as both key and IV,
 * so equal plaintexts give equal ciphertexts.
 */
#include "game/progress/CrytoHelper.h"

#include "engine/io/CipherPassphrase.h"
#include "engine/io/Des.h"

namespace fp::game {

const std::array<uint8_t, 8>& CrytoHelper::defaultPassPhrase() {
  static const std::array<uint8_t, 8> bytes = CipherPassphrase();
  return bytes;
}

std::vector<uint8_t> CrytoHelper::Encrypt(std::span<const uint8_t> plain) {
  return Des::Encrypt(plain, defaultPassPhrase(), defaultPassPhrase());
}

Expected<std::vector<uint8_t>> CrytoHelper::Decrypt(std::span<const uint8_t> cipher) {
  return Des::Decrypt(cipher, defaultPassPhrase(), defaultPassPhrase());
}

}  // namespace fp::game
