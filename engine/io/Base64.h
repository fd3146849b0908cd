#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and '=' padding, as
// `openssl enc -base64 -A` writes it: one line, no line breaks inside.

#include "engine/io/Expected.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Base64 {
public:
  static std::string Encode(std::span<const uint8_t> bytes);

  // Strict: the length must be a multiple of 4, every character from the
  // alphabet, '=' only as the last one or two, and the bits the padding leaves
  // unused zero ("Zg==", never "Zh=="; RFC 4648 3.5). Line ends (CR, LF) at the
  // very end are ignored, since text editors and shell tools append them.
  static Expected<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace fp
