#pragma once
// DES in CBC mode with PKCS#7 padding: the cipher of the game's save and
// preferences files, byte-compatible with `openssl enc -des-cbc`.
//
// Single DES is weak; it is kept because existing files use it, not for secrecy.

#include "engine/io/Expected.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fp {

class Des {
public:
  static constexpr size_t kBlockBytes = 8;
  // Parity bits are ignored, as openssl does. Weak keys are not refused.
  using Key = std::array<uint8_t, 8>;
  using Iv = std::array<uint8_t, 8>;

  // Always 1..8 bytes of padding: the result is the next multiple of 8 above
  // plain.size(), so an empty plaintext gives one block.
  static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain, const Key& key, const Iv& iv);

  // Fails, with a reason, when the length is not a positive multiple of 8 or the
  // padding is malformed (a wrong key or damaged data, usually).
  static Expected<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher, const Key& key, const Iv& iv);
};

}  // namespace fp
