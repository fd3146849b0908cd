#include "engine/io/Des.h"

#include <fmt/format.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <string.h>  // explicit_bzero

namespace fp {

namespace {

// nettle's block functions take their context as a typed pointer; cbc_* wants
// the generic signature.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// The expanded key and the chaining block live on the stack only for one call
// and are wiped before it returns.
struct Schedule {
  des_ctx ctx;
  uint8_t iv[DES_BLOCK_SIZE];

  Schedule(const Des::Key& key, const Des::Iv& initial) {
    des_set_key(&ctx, key.data());  // 0 only flags a weak key; the schedule is set anyway
    memcpy(iv, initial.data(), sizeof iv);  // cbc_* advances the IV in place
  }
  ~Schedule() {
    explicit_bzero(&ctx, sizeof ctx);
    explicit_bzero(iv, sizeof iv);
  }
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;
};

}  // namespace

std::vector<uint8_t> Des::Encrypt(std::span<const uint8_t> plain, const Key& key, const Iv& iv) {
  const size_t pad = kBlockBytes - plain.size() % kBlockBytes;  // 1..8
  std::vector<uint8_t> data(plain.begin(), plain.end());
  data.insert(data.end(), pad, static_cast<uint8_t>(pad));
  Schedule schedule(key, iv);
  cbc_encrypt(&schedule.ctx, EncryptBlocks, DES_BLOCK_SIZE, schedule.iv, data.size(), data.data(), data.data());
  return data;
}

Expected<std::vector<uint8_t>> Des::Decrypt(std::span<const uint8_t> cipher, const Key& key, const Iv& iv) {
  using Result = Expected<std::vector<uint8_t>>;
  if (cipher.empty() || cipher.size() % kBlockBytes != 0)
    return Result::Failure(
        fmt::format("Cannot decrypt: the data is {} bytes, not a positive multiple of {}", cipher.size(), kBlockBytes));
  std::vector<uint8_t> data(cipher.size());
  {
    Schedule schedule(key, iv);
    cbc_decrypt(&schedule.ctx, DecryptBlocks, DES_BLOCK_SIZE, schedule.iv, data.size(), data.data(), cipher.data());
  }
  const uint8_t pad = data.back();
  bool padded = pad >= 1 && pad <= kBlockBytes;
  for (size_t i = 0; padded && i < pad; ++i) padded = data[data.size() - 1 - i] == pad;
  if (!padded) {
    explicit_bzero(data.data(), data.size());
    return Result::Failure("Cannot decrypt: the padding is malformed (wrong key or damaged data)");
  }
  data.resize(data.size() - pad);
  return data;
}

}  // namespace fp
