#pragma once
// The file cipher of saves and preferences: DES in CBC mode with PKCS#7 padding,
// key and IV both the 8 passphrase bytes of the build. Existing files use it, so
// it stays; it hides the files from casual editing and gives no real secrecy.
//
// Files are always written whole (see CrashSafeFile), so the cipher works on
// whole buffers rather than on streams: a partly written cipher stream would be
// exactly the half-written file the saves must never leave behind.

#include "engine/io/Expected.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace fp::game {

class CrytoHelper {
public:
  // The passphrase bytes (FLAGPEAK_CIPHER_PASSPHRASE). Never log them.
  static const std::array<uint8_t, 8>& defaultPassPhrase();

  // Always at least one block: an empty plaintext gives 8 bytes of padding.
  static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain);
  // Fails, with a reason, on a length that is not a positive multiple of 8 or on
  // malformed padding (damage, or a file of another passphrase).
  static Expected<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher);
};

}  // namespace fp::game
