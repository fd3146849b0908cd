#include "engine/io/Base64.h"

#include <fmt/format.h>
#include <nettle/base64.h>

namespace fp {

namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes.data());
  return text;
}

Expected<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  using Result = Expected<std::vector<uint8_t>>;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.size() % 4 != 0)
    return Result::Failure(fmt::format("Cannot decode Base64: the length {} is not a multiple of 4", text.size()));

  // nettle's decoder skips white space and is lenient about where padding may
  // stand, so the shape is checked here. nettle still refuses an ending whose
  // unused bits are not zero, which no encoder writes.
  size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return Result::Failure("Cannot decode Base64: more than two '=' at the end");
  for (size_t i = 0; i + padding < text.size(); ++i) {
    if (!InAlphabet(text[i]))
      return Result::Failure(fmt::format("Cannot decode Base64: bad character 0x{:02X} at offset {}",
                                         static_cast<unsigned char>(text[i]), i));
  }

  std::vector<uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
  size_t length = bytes.size();
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data()) || !base64_decode_final(&ctx))
    return Result::Failure("Cannot decode Base64: the last character before the padding has bits set beyond the data");
  bytes.resize(length);
  return bytes;
}

}  // namespace fp
